#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/driving/CarController.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The robot's ball form: pushed along the game camera's view while it rolls, steered by
// turning the camera, with one jump per press. Its gears, engine pitch, brake sound and
// lights, sparks, stop, drowning and door-waiting get-out are the car's step for step, so it
// is a car controller with its own start, speed, ground test and physics step.
class BallCarController : public CarController {
public:
    // The ball is pushed, never pulled: the car's pull force is not used; this is the ball's.
    static constexpr float PullForce = 10000.0f;
    // Above this body speed (m/s) the ball is no longer pushed.
    static constexpr float MaxPushVelocity = 25.0f;
    // Length of the ground ray from the body's centre.
    static constexpr float GroundRayLength = 2.0f;

    void Update() override;
    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Ball; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    // Along the camera's level forward: the body's own forward turns as the ball rolls.
    [[nodiscard]] float CalcSpeedKmh() const override;
    // The ground ray straight down from the body hits GroundLayerMask.
    [[nodiscard]] bool OnGround() const override;
    // The game camera, which the ball is pushed along.
    [[nodiscard]] engine::Transform* TargetDirection() const;

    int jumpPower = 250;
    int GroundLayerMask = ~(1 << 2);
    bool onGround = true;
    engine::Ptr<engine::GameObject> mainCamera;
    engine::Ptr<engine::Transform> lookObject;

private:
    // The jump slot as last seen, so that a held slot pushes once.
    bool jumpWasHeld = false;
    Controls::Name steerAxis{SteerAxeName};
    Controls::Name throttleAxis{ThrottleAxeName};
};
