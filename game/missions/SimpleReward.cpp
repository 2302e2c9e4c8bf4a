/*
 * Adds the reward to the player's values, then reports gems and money in the in-game log.
 */
#include "game/missions/SimpleReward.h"

#include "engine/core/Log.h"
#include "game/ui/InGameLogManager.h"

#include <string>

namespace Game::Mission {

void SimpleReward::Award() {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    if (values == nullptr) {
        engine::Log::Error("PlayerInfoManager.Instance - not init, can't gain Reward.");
        return;
    }
    // Paid before the log is looked up, so a missing log costs only the message.
    values->ChangeInfoValue(rewardType, amount, useVipMultiply);
    InGameLogManager* log = InGameLogManager::InstanceOrNull();
    if (log == nullptr) {
        return;
    }
    // An amount of 50 reads "50" for gems and "+50" for money; other kinds are paid without a
    // message.
    if (rewardType == PlayerInfoType::Gems) {
        log->RegisterNewMessage(MessageType::Gems, std::to_string(amount));
    } else if (rewardType == PlayerInfoType::Money) {
        std::string text("+");
        text += std::to_string(amount);
        log->RegisterNewMessage(MessageType::Money, text);
    }
}

} // namespace Game::Mission
