/*
 * Sends the boss to the way point picked by index, after checking that index against the
 * controller's current list.
 */
#include "game/bosses/WalkToPoint.h"

#include "engine/core/Log.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/StateController.h"

#include <string>

namespace Game::Mission::Boss {

void WalkToPoint::Act(StateController& controller) {
    const int count = static_cast<int>(controller.m_WayPoints.size());
    // Accepts 0 to count - 1, so with an empty list even index 0 ends in the warning and leaves
    // nextWayPoint as it was.
    if (indexLevelPoint < 0 || indexLevelPoint >= count) {
        engine::Log::Warning("WalkToPoint: no way point " + std::to_string(indexLevelPoint) +
                             " of " + std::to_string(count));
        return;
    }
    controller.nextWayPoint = indexLevelPoint;
    BossMovment* movement = controller.m_Movment.get();
    if (movement == nullptr) {
        return;
    }
    movement->SetDestination(
        controller.m_WayPoints[static_cast<std::size_t>(indexLevelPoint)].position);
    movement->Stoping(false);
}

} // namespace Game::Mission::Boss
