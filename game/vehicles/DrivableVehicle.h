#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/vehicles/VehicleType.h"

namespace engine {
class Transform;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

// The root of a vehicle. For now what the player managers and the camera read: the hit box
// of its driver, the point on the vehicle the camera follows, and the vehicle's kind.
class DrivableVehicle : public engine::Component {
public:
    [[nodiscard]] virtual VehicleType GetVehicleType() const { return VehicleType::Any; }

    engine::Ptr<Game::Character::CharacterController::HitEntity> CurrentDriver;
    engine::Ptr<engine::Transform> CameraTarget;
};
