#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {

class World;

// The animation state of one world (World::Service): enabled animators and legacy Animation
// components. Normal and unscaled animators update after Update (before LateUpdate); those
// that animate physics update in each fixed step, before the physics step.
class AnimatorSystem {
public:
    // Within FixedStep systems: ahead of the physics step.
    static constexpr int FixedStepOrder = -100;
    static constexpr int FrameOrder = 100;

    AnimatorSystem() = default;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // The current world's; installs the frame steps on first use.
    [[nodiscard]] static AnimatorSystem& Get();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);

    // One pass; normally run by the frame loop.
    void StepFrame(float deltaTime, float unscaledDeltaTime);
    void StepFixed(float fixedDeltaTime);

private:
    void Install(World& world);

    std::vector<Ptr<Animator>> animators_;
    std::vector<Ptr<Animation>> animations_;
    // Snapshots of the lists while a pass runs, kept for their storage.
    std::vector<Ptr<Animator>> animatorSnapshot_;
    std::vector<Ptr<Animation>> animationSnapshot_;
    bool installed_ = false;
};

} // namespace engine
