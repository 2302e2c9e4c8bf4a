/*
 * Tells from two raycasts whether there is a wall to climb, and smooths the answer over time.
 * CheckWall remembers its last answer, so it has to be called steadily; a pause of more than half
 * a second drops that memory. After a jump off the wall it reports nothing until the delayed
 * EnableSensors call.
 */
#include "game/characters/ClimbingSensors.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace Game::Character {

void ClimbingSensors::RegisterMethods(engine::MethodTable& table) {
    // The name must match the string given to Invoke below.
    table.Add("EnableSensors", &ClimbingSensors::EnableSensors);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    const float now = engine::Time::time();
    if (now - lastCheckTime > 0.5f) {
        prevHasWall = false;
    }
    if (disabled) {
        hasWall = false;
        shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    const engine::Transform* facing = playerTransform ? playerTransform.get() : transform();
    const engine::Vector3 direction = facing->forward();
    const bool top = TopPoint && engine::Physics::Raycast(TopPoint->position(), direction,
                                                          RaycastLength, HookLayerMask.value);
    const bool bottom = BottomPoint && engine::Physics::Raycast(BottomPoint->position(), direction,
                                                                RaycastLength, HookLayerMask.value);
    shouldClimbToTop = bottom && !top;
    hasWall = top && bottom;
    // From a timer of 0 and a maxNoWallTick of 10, ten calls without a wall still report one, and
    // the eleventh reports none.
    if (!hasWall && prevHasWall) {
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = now;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    Invoke("EnableSensors", disableTime);
}

} // namespace Game::Character
