#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableVehicle.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

class BikeTrigger;

// The motorbike kind: upright while ridden (roll frozen), the head trigger on while ridden, a
// seated traffic rider thrown off as a ragdoll by a hard hit or a hit on its seat; a bike taken
// from its rider delays the player's driver status.
class DrivableMotorcycle : public DrivableVehicle {
public:
    // m/s along the contact normal that throws a traffic rider off.
    static constexpr float SpeedForDrop = 5.0f;
    static constexpr float DamageForDropMultipler = 0.003f;

    void OnCollisionEnter(const engine::Collision& collision) override;

    // The health set up, the paint; the body free again when the bike goes back to its pool.
    void Init() override;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    [[nodiscard]] bool HasExitAnimation() const override { return true; }
    [[nodiscard]] bool HasEnterAnimation() const override { return true; }
    [[nodiscard]] bool IsControlsPlayerAnimations() const override { return false; }
    void ApplyStabilization(float /*force*/) override {}
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override;
    void SetDummyDriver(::DummyDriver* driver) override;
    // At any speed; not deep in water.
    [[nodiscard]] bool IsAbleToEnter() override;
    // Roll frozen about the body's own z while someone rides, free otherwise.
    void ConstraintsSetup(bool isin) override;
    void Drive(Player* driver) override;
    void SteerStabilization(float steer) override;
    void GetOut() override;
    // Every wheel: motor 0, brake 400; the body stands still.
    void StopVehicle() override;
    // Enter point 0 when toLeft, else 1.
    [[nodiscard]] engine::Vector3 GetExitPosition(bool toLeft) const override;
    // True only with both sides blocked (offset over the bike); with one side blocked the
    // offset leads to the enter point of the other. Entry point 0 is on the bike's right.
    bool IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* driver,
                             engine::Vector3& offset, bool horizontalCheckOnly) override;

    // The animator on the root.
    [[nodiscard]] engine::Animator* animator();

    // Where the rider's hit box sits.
    engine::Ptr<engine::Transform> DriverStatPoint;
    engine::Ptr<::BikeTrigger> BikeTrigger;

private:
    void FreeAfterRiderLeft();
    void DropRider(HitEntity* disturber, const engine::Vector3& direction);
};
