#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/vehicles/DrivableVehicle.h"

#include <vector>

namespace engine {
class WheelCollider;
}

// The car root: its wheels, the door animation of the model piece, the roll stabilisation.
class DrivableCar : public DrivableVehicle {
public:
    void Awake() override;
    void DeInit() override;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Car; }
    [[nodiscard]] bool HasExitAnimation() const override { return HasExitAnim; }
    [[nodiscard]] bool HasEnterAnimation() const override { return HasEnterAnim; }
    // A roll torque that grows with the suspension extension of the wheels on one side.
    void ApplyStabilization(float force) override;
    void CheckLocationOnGround() override;
    // Also refused while a door animation runs or deep in water.
    [[nodiscard]] bool IsAbleToEnter() override;
    void Drive(Player* driver) override;
    // The model piece out of the pool for a door animation of GetOutAnimationTime; entering
    // is refused for its first half.
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

    // The door piece while it is out of the pool.
    engine::Ptr<VehicleSpecific> vehicleSpecific;
    bool whileDoorOpenLock = false;
    std::vector<engine::Ptr<engine::WheelCollider>> wheels;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

protected:
    void ReturnDoorPiece();

private:
    engine::Routine DoorReturn(float time);
};
