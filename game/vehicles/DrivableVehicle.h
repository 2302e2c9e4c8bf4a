#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/vehicles/VehicleType.h"

namespace engine {
class Transform;
}

// The root component of every drivable vehicle. For now only what the camera reads: the
// point on the vehicle it follows, and the vehicle's kind.
class DrivableVehicle : public engine::Component {
public:
    [[nodiscard]] virtual VehicleType GetVehicleType() const { return VehicleType::Any; }

    engine::Ptr<engine::Transform> CameraTarget;
};
