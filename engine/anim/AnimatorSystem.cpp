/*
 * Keeps the current world's animators and legacy animations and advances them from two frame
 * phases. The first Get() in a world registers both passes; after that the frame loop drives them.
 * The update mode or physics flag decides which pass steps a component, so one that keeps its
 * setting is advanced by only one of the two. Both passes iterate over the same snapshot members,
 * so one must not be started from inside another.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/core/PtrList.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
    World& world = World::Current();
    AnimatorSystem& system = world.Service<AnimatorSystem>();
    if (!system.installed_) {
        system.Install(world);
    }
    return system;
}

void AnimatorSystem::Install(World& world) {
    installed_ = true;
    // The lambdas read the time when they run, not at registration. They capture this, so the
    // system must stay at its address for as long as the world may call them.
    world.AddSystem(FramePhase::AfterUpdate, FrameOrder,
                    [this] { StepFrame(Time::deltaTime(), Time::unscaledDeltaTime()); });
    world.AddSystem(FramePhase::FixedStep, FixedStepOrder,
                    [this] { StepFixed(Time::fixedDeltaTime()); });
}

void AnimatorSystem::Add(Animator* animator) {
    AddUnique(animators_, animator);
}
void AnimatorSystem::Remove(Animator* animator) {
    RemoveItem(animators_, animator);
}
void AnimatorSystem::Add(Animation* animation) {
    AddUnique(animations_, animation);
}
void AnimatorSystem::Remove(Animation* animation) {
    RemoveItem(animations_, animation);
}

void AnimatorSystem::StepFrame(float deltaTime, float unscaledDeltaTime) {
    // Snapshots: hooks may enable, disable or destroy animators. Their buffers are kept.
    std::vector<Ptr<Animator>>& animators = animatorSnapshot_;
    animators.assign(animators_.begin(), animators_.end());
    for (const auto& animator : animators) {
        // Tested at its turn rather than when the snapshot is taken, since the Step of an earlier
        // animator may have destroyed this one.
        if (!animator) {
            continue;
        }
        switch (animator->updateMode()) {
        case AnimatorUpdateMode::Normal:
            animator->Step(deltaTime);
            break;
        case AnimatorUpdateMode::UnscaledTime:
            animator->Step(unscaledDeltaTime);
            break;
        // Left to StepFixed; stepping it here too would advance it twice.
        case AnimatorUpdateMode::AnimatePhysics:
            break;
        }
    }
    animators.clear();
    std::vector<Ptr<Animation>>& animations = animationSnapshot_;
    // Taken after the animators have stepped, so an Animation added by one of their hooks already
    // plays in this pass.
    animations.assign(animations_.begin(), animations_.end());
    for (const auto& animation : animations) {
        if (animation && !animation->animatePhysics()) {
            animation->Step(deltaTime);
        }
    }
    animations.clear();
}

void AnimatorSystem::StepFixed(float fixedDeltaTime) {
    std::vector<Ptr<Animator>>& animators = animatorSnapshot_;
    animators.assign(animators_.begin(), animators_.end());
    for (const auto& animator : animators) {
        // The mode is read at each turn, so a change made by an earlier hook in this pass counts.
        if (animator && animator->updateMode() == AnimatorUpdateMode::AnimatePhysics) {
            animator->Step(fixedDeltaTime);
        }
    }
    animators.clear();
    std::vector<Ptr<Animation>>& animations = animationSnapshot_;
    animations.assign(animations_.begin(), animations_.end());
    for (const auto& animation : animations) {
        if (animation && animation->animatePhysics()) {
            animation->Step(fixedDeltaTime);
        }
    }
    animations.clear();
}

} // namespace engine
