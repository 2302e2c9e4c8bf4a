#pragma once

#include "game/camera/VehicleCameraMode.h"

namespace Game::Character::Modes {

// The camera of a flier (gliding, rope flights, aircraft): the vehicle camera with a
// per-frame target, a pitch that follows the direction of motion, the distance taken at
// once, and the "Aircraft" configuration mode, in which the camera holds the aircraft's own
// camera point instead of orbiting. Its numbers are the FlyConfig on its object, rebuilt on
// every activation.
class FlyCameraMode : public VehicleCameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

protected:
    [[nodiscard]] Config::Config* FindConfig() const override;
    [[nodiscard]] bool SmoothCollisionDistance() const override { return false; }
    // The pitch of the filtered motion.
    [[nodiscard]] float DefaultElevation() const override;
    void UpdateDir() override;

    [[nodiscard]] bool InAircraft() const;
    // The camera point of the aircraft among the target's children, or none.
    void FindLocalCameraTransform();

    engine::Ptr<engine::Transform> localCameraTransform;
};

} // namespace Game::Character::Modes
