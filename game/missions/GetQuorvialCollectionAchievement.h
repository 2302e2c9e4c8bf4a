#pragma once

#include "game/missions/CollectionAchievement.h"

// The whole fuel-can set collected.
class GetQuorvialCollectionAchievement : public CollectionAchievement {
public:
    GetQuorvialCollectionAchievement() : CollectionAchievement(CollectionTypes::Fuel) {}
};
