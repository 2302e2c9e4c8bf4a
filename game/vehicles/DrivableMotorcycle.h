#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The motorbike kind; a bike taken from its rider delays the player's driver status.
class DrivableMotorcycle : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
};
