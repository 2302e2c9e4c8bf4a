#pragma once

#include "game/missions/CollectionAchievement.h"

// The whole wheel set collected.
class GetGildaneCollectionAchievement : public CollectionAchievement {
public:
    GetGildaneCollectionAchievement() : CollectionAchievement(CollectionTypes::Wheel) {}
};
