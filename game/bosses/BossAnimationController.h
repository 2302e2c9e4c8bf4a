#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class AnimationClip;
class Animator;
class AnimatorOverrideController;
class MethodTable;
} // namespace engine

namespace Game::Mission::Boss {

// Plays one attack at a time: the attack's clip takes the place of "DummyAction" in the
// animator's "Action" state, its impact event runs the attack's handler once and its end event
// sends the animator back to "Locomotion".
class BossAnimationController : public engine::Component {
public:
    using DoAction = std::function<void()>;

    static constexpr const char* ActionAnimationClipName = "DummyAction";
    static constexpr const char* ActionStateName = "Action";
    static constexpr const char* LocomotionStateName = "Locomotion";

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Update() override;

    [[nodiscard]] bool CanPlayAction() const { return !ActionIsPlaying(); }
    void PlayAction(std::shared_ptr<engine::AnimationClip> clip, DoAction actionDelegate);
    // The "Action" state is playing, or an action was asked for and has not ended.
    [[nodiscard]] bool ActionIsPlaying() const;
    [[nodiscard]] bool AnimatorIsPlaying() const;
    [[nodiscard]] bool AnimatorIsPlaying(std::string_view stateName) const;
    void SetDie(bool die) { m_Die = die; }

    // Animation events.
    void StartAction() {}
    void Action();
    void EndAction() { m_Action = false; }

    engine::Ptr<engine::Animator> m_MainAnimator;
    std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;
    int moveSpeedHash = 0;
    int actionHash = 0;
    bool m_Action = false;
    bool m_Die = false;
    float m_Speed = 0.0f;
    DoAction ActionDelegate;
};

} // namespace Game::Mission::Boss
