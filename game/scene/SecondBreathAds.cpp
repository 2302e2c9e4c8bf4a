/*
 * Turns the share into stamina points, 50 for a maximum of 100, and does nothing without a player.
 */
#include "game/scene/SecondBreathAds.h"

#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

void SecondBreathAds::HelpAccepted() {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    if (player != nullptr) {
        player->stats.stamina.Change(RecoveryProcent * player->stats.stamina.Max);
    }
}
