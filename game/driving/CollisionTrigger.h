#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Collider;
}

class Autopilot;

// One sensor box of an autopilot: while another collider stays inside its trigger it tells
// the autopilot found among its parents.
class CollisionTrigger : public engine::Component {
public:
    enum class Sensor { Front = 0, Right = 1, Left = 2, RightBlocking = 3, LeftBlocking = 4 };

    void Awake() override;
    // Looks for the autopilot again while it is missing.
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;

    Sensor SensorType = Sensor::Front;
    engine::Ptr<::Autopilot> autopilot;
};
