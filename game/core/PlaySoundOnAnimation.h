#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <memory>

namespace engine {
class AudioClip;
}

// Plays a clip at the animated object when its animation state is entered.
class PlaySoundOnAnimation : public engine::StateBehaviour<PlaySoundOnAnimation> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;

    std::shared_ptr<engine::AudioClip> sound;
};
