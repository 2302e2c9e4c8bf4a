#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "game/core/TypeOfSound.h"

// Plays a sound of its kind at the animated object when its animation state is entered.
class PlaySoundTypeOnAnimation : public engine::StateBehaviour<PlaySoundTypeOnAnimation> {
public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    // Reads "soundType" (a member name or number) from a controller asset.
    void Load(const engine::JsonValue& fields) override;

    TypeOfSound soundType = TypeOfSound::None;
};
