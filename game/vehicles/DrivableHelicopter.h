#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The helicopter kind.
class DrivableHelicopter : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // True without a controller, else the controller's on-ground flag.
    [[nodiscard]] bool IsGrounded() const;
};
