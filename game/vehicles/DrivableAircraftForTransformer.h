#pragma once

#include "game/vehicles/DrivableAircraft.h"

namespace Game::Vehicle {

// The plane form of a transforming robot: entered at any speed, it animates its driver
// itself, and its driver drowns with it in deep water.
class DrivableAircraftForTransformer : public DrivableAircraft {
public:
    static constexpr float DrowningDamage = 10.0f;

    void FixedUpdate() override;

    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return true; }
    [[nodiscard]] bool IsAbleToEnter() override { return true; }
};

} // namespace Game::Vehicle
