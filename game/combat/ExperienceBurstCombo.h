#pragma once

#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"

namespace Game::Character::CharacterController {
class Player;
}

// Extra experience for a combo kill: PerKillExpMult of the victim's experience per combo
// step, at most MaxAdditionalExpMult of it. A one-off: no stacks, no duration.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
public:
    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override;
    void StopEffect() override {}

    // The experience a kill at that multiplier gives for a victim worth victimExperience.
    [[nodiscard]] int ExperienceFor(int multiplier, float victimExperience) const;

    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;
    engine::Ptr<Game::Character::CharacterController::Player> player;
};
