#pragma once

#include "game/missions/CollectionAchievement.h"

// The whole air-freshener set collected.
class GetTarvikCollectionAchievement : public CollectionAchievement {
public:
    GetTarvikCollectionAchievement() : CollectionAchievement(CollectionTypes::Freshner) {}
};
