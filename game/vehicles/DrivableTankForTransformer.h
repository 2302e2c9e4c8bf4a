#pragma once

#include "game/vehicles/DrivableTank.h"

// The tank form of a transforming robot: the robot hands its health over, it is entered at
// any speed, and it animates its driver itself.
class DrivableTankForTransformer : public DrivableTank {
public:
    void Init() override;

    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return true; }
    [[nodiscard]] bool IsAbleToEnter() override { return true; }
};
