#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The car kind.
class DrivableCar : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Car; }
};
