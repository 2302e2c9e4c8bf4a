#pragma once

#include "game/quests/Achievement.h"

// Level 25; the counter follows the level and it completes at the level notification after
// the counter reached the target.
class GetLevellAchievement : public Achievement {
public:
    void Init() override;
    void GetLevelEvent(int level) override;
};
