#pragma once

#include "game/characters/PlayerInfoManager.h"
#include "game/missions/MissionReward.h"

namespace Game::Mission {

// An amount of one of the player's values (money, gems, experience ...).
class SimpleReward : public MissionReward {
public:
    using MissionReward::MissionReward;

    // Without the player's values it logs an error and gives nothing.
    void Award() override;

    int amount = 0;
    PlayerInfoType rewardType = PlayerInfoType::Money;
    bool useVipMultiply = false;
};

} // namespace Game::Mission
