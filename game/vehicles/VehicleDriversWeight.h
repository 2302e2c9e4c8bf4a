#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/city/PrefabDistribution.h"

#include <string>
#include <vector>

class DrivableVehicle;
class DummyDriver;

// Which visible drivers sit in which traffic vehicles: a weighted table of driver templates
// per vehicle template, and the driver for every other vehicle.
class VehicleDriversWeight : public engine::Component {
public:
    struct VehicleDistribution {
        // A label for the scene's authors.
        std::string name;
        engine::Ptr<DrivableVehicle> Vehicle;
        // Templates that carry a DummyDriver.
        PrefabDistribution Distribution;
    };

    // A driver drawn from the vehicle's table; DefaultDriver when it has none, or the drawn
    // template carries no driver.
    [[nodiscard]] DummyDriver* GetVehicleDriver(const DrivableVehicle* vehicle) const;

    engine::Ptr<DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;
};
