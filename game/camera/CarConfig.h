#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The vehicle camera's numbers, one configuration mode per kind of vehicle a driving
// controller names ("Default", "Bike", "Tank", "Helicopter", "Truck"); all alike by default.
class CarConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "CarConfig"; }

    // The twenty parameters of every mode; without "DefaultYRotation" when the camera takes
    // its pitch from the motion (the fly camera).
    [[nodiscard]] static ParamMap VehicleTable(bool withDefaultYRotation);
};

} // namespace Game::Character::Config
