#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ptr.h"

namespace engine {
class Transform;
}

namespace Game::Character {

// Two forward rays that tell the wall climber whether a wall is in front (both hit) or its top
// edge is reached (only the lower one hits); short gaps in the wall are bridged.
class ClimbingSensors : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }

    float RaycastLength = 1.0f;
    bool DrawDebug = false;
    engine::Ptr<engine::Transform> TopPoint;
    engine::Ptr<engine::Transform> BottomPoint;
    engine::Ptr<engine::Transform> playerTransform;
    engine::LayerMask HookLayerMask;
    bool prevHasWall = false;
    int timer = 0;
    int maxNoWallTick = 10;
    bool disabled = false;
    float disableTime = 1.0f;
    float lastCheckTime = 0.0f;
};

} // namespace Game::Character
