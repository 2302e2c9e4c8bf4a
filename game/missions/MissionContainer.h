#pragma once

#include "engine/core/Ptr.h"
#include "game/city/MarkForMiniMap.h"
#include "game/missions/MissionConfigBase.h"
#include "game/missions/TriggerPoint.h"

#include <memory>

namespace Game::Mission {

// A mission with its start mark and start trigger in the city.
struct MissionContainer {
    std::shared_ptr<MissionConfigBase> mission;
    engine::Ptr<MarkForMiniMap> markStartPoint;
    engine::Ptr<TriggerPoint> startPointTrigger;
};

} // namespace Game::Mission
