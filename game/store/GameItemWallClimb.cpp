/*
 * Switches the climbing flag on the player's animation controller, and does nothing while there is
 * no player manager or controller.
 */
#include "game/store/GameItemWallClimb.h"

#include "game/characters/AnimationController.h"
#include "game/characters/PlayerManager.h"

namespace {

Game::Character::CharacterController::AnimationController* PlayersAnimation() {
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->AnimationController.get() : nullptr;
}

} // namespace

void GameItemWallClimb::Enable() {
    if (auto* animation = PlayersAnimation()) {
        animation->EnableClimbWalls = true;
    }
}

void GameItemWallClimb::Disable() {
    if (auto* animation = PlayersAnimation()) {
        // Cleared before the reset, so the reset already runs with climbing off.
        animation->EnableClimbWalls = false;
        animation->Reset();
    }
}
