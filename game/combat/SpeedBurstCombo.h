#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "game/combat/ComboManager.h"

namespace Game::Character::CharacterController {
class AnimationController;
}

// A faster player: its move and animation speed multipliers, air speed and climbing speed,
// each as at start, grow by SpeedPercentPerStack per stack.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
public:
    void Start() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

    float SpeedPercentPerStack = 10.0f;
    engine::Ptr<Game::Character::CharacterController::AnimationController> animationController;
    engine::Vector2 originalSpeedMults;
    float originalAirSpeed = 0.0f;
    float originalClimbeSpeed = 0.0f;

private:
    void WriteSpeeds(float factor);
};
