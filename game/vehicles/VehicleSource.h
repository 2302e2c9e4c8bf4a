#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class BoxCollider;
}

class DrivableVehicle;

// The box by which the player finds a vehicle (and the shape of its navigation obstacle).
class VehicleSource : public engine::Component {
public:
    // The component's own box collider, fetched once.
    [[nodiscard]] engine::BoxCollider* SourceCollider();
    // Set by the vehicle at creation, else the nearest one up the parents, fetched once.
    [[nodiscard]] DrivableVehicle* RootVehicle();
    void SetRootVehicle(DrivableVehicle* vehicle);

    engine::Ptr<engine::BoxCollider> sourceCollider;
    engine::Ptr<DrivableVehicle> owner;
};
