/*
 * Sets up a scene with one object and an empty controller, so that an animation test only has to
 * add states and step time. A test derives from the fixture, fills the base layer or another state
 * machine with clips, and then calls Start, which creates the animator and hands it the
 * controller. The state query reads that animator, so it can be used only after Start.
 */
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>

namespace anim_test {

// A world stepping 0.1 s frames, with one animated object and a controller to fill.
class AnimatorFixture : public testing_support::SceneFixture {
protected:
    AnimatorFixture() : SceneFixture(Frames(0.1f)) {
        controller = std::make_shared<engine::AnimatorController>("Test");
        base = controller->AddLayer("Base Layer").stateMachine.get();
        object = Create("Body");
    }

    std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool loop = true) {
        return std::make_shared<engine::AnimationClip>(std::move(name), length, loop);
    }

    // A null machine means the base layer; pass a machine to place the state somewhere else.
    engine::AnimatorState* State(std::string name, std::shared_ptr<engine::Motion> motion,
                                 engine::AnimatorStateMachine* machine = nullptr) {
        engine::AnimatorState* state = (machine ? machine : base)->AddState(std::move(name));
        state->motion = std::move(motion);
        return state;
    }

    // Adds the animator once the controller is complete.
    engine::Animator* Start() {
        animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }

    [[nodiscard]] bool In(const char* state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    std::shared_ptr<engine::AnimatorController> controller;
    // Taken from the layer's smart pointer with get(), so it owns nothing and depends on the
    // controller keeping that layer.
    engine::AnimatorStateMachine* base = nullptr;
    engine::GameObject* object = nullptr;
    // Null until Start runs, and In dereferences it without a check.
    engine::Animator* animator = nullptr;
};

} // namespace anim_test
