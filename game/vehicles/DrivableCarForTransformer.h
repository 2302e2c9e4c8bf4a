#pragma once

#include "game/vehicles/DrivableCar.h"

// The car form of a transforming robot: the robot hands its health over, and it is entered
// at any speed by the transformation's instant entry.
class DrivableCarForTransformer : public DrivableCar {
public:
    void Init() override;

    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return true; }
    [[nodiscard]] bool IsAbleToEnter() override { return true; }
};
