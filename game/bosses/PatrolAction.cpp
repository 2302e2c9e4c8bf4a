/*
 * Walks the boss to the current way point and moves the index on once he is near it. The index is
 * kept in the controller because the action itself is shared data.
 */
#include "game/bosses/PatrolAction.h"

#include "engine/core/Log.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/StateController.h"

#include <string>

namespace Game::Mission::Boss {

void PatrolAction::Act(StateController& controller) {
    BossMovment* movement = controller.m_Movment.get();
    const int count = static_cast<int>(controller.m_WayPoints.size());
    // This also keeps count above zero for the remainder below.
    if (count == 0 || controller.nextWayPoint < 0 || controller.nextWayPoint >= count) {
        // No point to walk to: the mission gave none, or the index is off the list.
        engine::Log::Warning("PatrolAction: no way point " +
                             std::to_string(controller.nextWayPoint) + " of " +
                             std::to_string(count));
        return;
    }
    if (movement == nullptr) {
        return;
    }
    movement->SetDestination(
        controller.m_WayPoints[static_cast<std::size_t>(controller.nextWayPoint)].position);
    movement->Stoping(false);
    // While a path is pending the distance may not yet belong to this point, so that is not taken
    // as arrival.
    if (movement->remainingDistance() < movement->stoppingDistance() && !movement->pathPending()) {
        // With three points, 2 becomes (2 + 1) % 3 = 0; the next call sets the new destination.
        controller.nextWayPoint = (controller.nextWayPoint + 1) % count;
    }
}

} // namespace Game::Mission::Boss
