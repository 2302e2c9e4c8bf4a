#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

// The bicycle kind: the rider's skeleton is switched onto the bike's own driver skeleton,
// which the bike's animator moves.
class DrivableBike : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }

    engine::Ptr<engine::Transform> metarig;
    engine::Ptr<engine::Animator> animator;
};
