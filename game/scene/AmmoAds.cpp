/*
 * Answers an accepted help offer with ammunition, and does nothing when there is no player.
 */
#include "game/scene/AmmoAds.h"

#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

void AmmoAds::HelpAccepted() {
    PlayerManager* players = PlayerManager::Instance();
    if (auto* player = players != nullptr ? players->Player.get() : nullptr) {
        player->AddAmmoForCurrentWeapon();
    }
}
