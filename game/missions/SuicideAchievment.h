#pragma once

#include "game/quests/Achievement.h"
#include "game/quests/DethType.h"

#include <vector>

// One death of every kind it lists; a kind met twice counts once. The kinds still missing
// are stored beside the progress, under the name + "deathYouNeed".
class SuicideAchievment : public Achievement {
public:
    using DethType = ::DethType;

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void PlayerDeadEvent(DethType type) override;

    std::vector<DethType> DeathList;
    // The kinds still needed; the scene sets them all.
    std::vector<DethType> deathYouNeed;
};
