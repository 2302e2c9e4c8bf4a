#pragma once

#include "engine/core/Component.h"
#include "game/city/PrefabDistribution.h"

// A scene marker giving the pedestrian mix near it; nearby markers' tables are mixed by
// distance.
class CivilianWeightObject : public engine::Component {
public:
    PrefabDistribution Distribution;
    // Read by nothing; kept for the scene's authors.
    bool IsDebug = false;
};
