#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

class DummyDriver;

// The motorbike kind; a bike taken from its rider delays the player's driver status.
class DrivableMotorcycle : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }

    engine::Ptr<::DummyDriver> DummyDriver;
};
