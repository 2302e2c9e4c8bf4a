#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/Defence.h"
#include "game/combat/ComboManager.h"

namespace Game::Character::CharacterController {
class Player;
}

// More defence for the player: the defence it had at start plus DefencePerStack per stack.
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
public:
    using Defence = Game::Character::CharacterController::Defence;

    void Start() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

    Defence DefencePerStack;
    Defence originalDefence;
    engine::Ptr<Game::Character::CharacterController::Player> player;

private:
    void WriteDefence(const Defence& defence);
};
