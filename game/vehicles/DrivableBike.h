#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

class BikeTrigger;

// The bicycle kind: the rider's skeleton is switched onto the bike's own driver skeleton,
// which the bike's animator moves. No health, paint or water set-up from the pool, no
// collision damage or impact sounds: a hard hit only throws the rider off.
class DrivableBike : public DrivableVehicle {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Nothing: a bicycle has no health, centre of mass, paint or water sensor to set up.
    void Init() override {}

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return true; }
    [[nodiscard]] bool HasExitAnimation() const override { return false; }
    [[nodiscard]] bool HasEnterAnimation() const override { return false; }
    void Drive(Player* driver) override;
    void GetOut() override;

    // The animator on the root.
    [[nodiscard]] engine::Animator* animator();

    // The bicycle's rider skeleton root.
    engine::Ptr<engine::Transform> metarig;
    // Where the rider's hit box sits.
    engine::Ptr<engine::Transform> DriverStatPoint;
    engine::Ptr<::BikeTrigger> BikeTrigger;
};
