/*
 * Gives the healing reward: health first, then a line in the in-game log; without a player it does
 * neither.
 */
#include "game/scene/HealingAds.h"

#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MessageType.h"

#include <string>

void HealingAds::HelpAccepted() {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    if (player == nullptr) {
        return;
    }
    // With Max 200, a health of -30 becomes 1 before AddHealth gets 0.25 * 200 = 50; a health of
    // exactly 0 stays.
    if (player->Health->Current < 0.0f) {
        player->Health->Current = 1.0f;
    }
    player->AddHealth(HealProcent * player->Health->Max);
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::HealthPack,
                                std::to_string(static_cast<int>(HealProcent * 100.0f)) + "% ");
    }
}
