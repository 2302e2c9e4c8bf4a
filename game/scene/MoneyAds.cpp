/*
 * Credits the reward to one of two balances, gems or money, by reading the balance and storing the
 * sum.
 */
#include "game/scene/MoneyAds.h"

#include "game/characters/PlayerInfoManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MessageType.h"

#include <string>

void MoneyAds::HelpAccepted() {
    if (ByGems) {
        PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + AddedMoney);
        // Leaves before the log, so a gem reward gives no message there.
        return;
    }
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + AddedMoney);
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::Money, std::to_string(AddedMoney));
    }
}
