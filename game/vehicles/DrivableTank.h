#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The tank kind: a heavy vehicle that blasts throw less than a car.
class DrivableTank : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Tank; }
};
