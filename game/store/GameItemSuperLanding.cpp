/*
 * Switches one landing flag, either the player's explosion flag or the animation controller's
 * landing flag.
 */
#include "game/store/GameItemSuperLanding.h"

#include "game/characters/AnimationController.h"
#include "game/characters/PlayerManager.h"

void GameItemSuperLanding::Switch(bool on) {
    PlayerManager* players = PlayerManager::Instance();
    if (players == nullptr) {
        return;
    }
    auto* player = players->Player.get();
    if (SuperLandingExplosion) {
        if (player != nullptr) {
            player->UseSuperLandingExplosion = on;
        }
        return;
    }
    if (auto* animation = players->AnimationController.get()) {
        animation->useSuperheroLandings = on;
    }
    // Called after the flag is written, when switching off too, and even if there is no animation
    // controller.
    if (player != nullptr) {
        player->UpdateOnFallImpact();
    }
}
