#pragma once

#include "game/quests/Achievement.h"
#include "game/quests/DethType.h"

// The achievement of the player's own deaths. For now the kinds of death it tells apart,
// which the death flow reports.
class SuicideAchievment : public Achievement {
public:
    using DethType = ::DethType;
};
