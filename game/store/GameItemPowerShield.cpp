/*
 * Passes the item's shop events on to the shield: a purchase goes to the class-wide handler, while
 * equipping and unequipping act on the current player's shield, if there is one.
 */
#include "game/store/GameItemPowerShield.h"

#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"

namespace {

PowerShield* PlayersShield() {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    return player != nullptr ? player->powerShield.get() : nullptr;
}

} // namespace

void GameItemPowerShield::OnBuy() {
    PowerShield::OnBuy();
}

void GameItemPowerShield::Enable() {
    // Stored before the player is looked up, so the ID is recorded even when no shield exists yet.
    PowerShield::ID = ID;
    if (PowerShield* shield = PlayersShield()) {
        shield->SetActivePowerShield(true);
        shield->SetUp();
    }
}

void GameItemPowerShield::Disable() {
    if (PowerShield* shield = PlayersShield()) {
        shield->SetActivePowerShield(false);
    }
}
