#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Collider;
}

class VehicleController;

// The trigger at a bike rider's head, on a direct child of the bike's root: whatever solid it
// touches while the player rides throws the rider off.
class BikeTrigger : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // When the ride starts: the controller of the vehicle on the parent.
    void Init();

    engine::Ptr<VehicleController> controller;

    // Looked up once for all.
    static inline int collisionSensorLayer = -1;
};
