#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The aircraft kind; its camera target is the point the fly camera holds in "Aircraft".
class DrivableAircraft : public DrivableVehicle {
public:
    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Aircraft; }
};
