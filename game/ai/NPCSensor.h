#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class SmartHumanoidController;

// The combat brain's sight: a trigger whose entering colliders become targets (their health,
// a vehicle's vulnerable driver as a secondary one, else the vehicle itself; with
// `VehiclesAsTargets` the vehicle as a secondary one too) and whose leaving ones drop out of
// sight.
class NPCSensor : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    engine::Ptr<SmartHumanoidController> SmartNpcController;
};
