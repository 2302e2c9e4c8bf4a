#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The shark form of a transforming robot: the robot hands its health over, it animates its
// rider itself and it is entered at once, at any time.
class DrivableSharkForTransformer : public DrivableVehicle {
public:
    // Throws "<name> DrivableVehicle is missing VehicleControllerPrefab" without a
    // controller template; the health is the robot's (not set up again).
    void Init() override;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Shark; }
    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return true; }
    [[nodiscard]] bool IsAbleToEnter() override { return true; }
};
