#pragma once

#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"

namespace Game::Character::CharacterController {
class Player;
}

// A heal for a combo kill: PerKillHPRegen of the player's maximum health per combo step, at
// most MaxAdditionalHPRegen of it, never above the maximum. A one-off.
class HPRegenCombo : public ComboManager::BaseComboEffect {
public:
    void Start() override;
    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override;
    void StopEffect() override {}

    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;
    engine::Ptr<Game::Character::CharacterController::Player> player;
};
