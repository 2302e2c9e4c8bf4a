/*
 * Checks a car on four wheel colliders: rest height, acceleration, braking distance, steering and
 * stability at speed. SetUp builds road and car and lets the suspension settle, so the tests start
 * from rest. The simpler tests set the wheels once through Drive and then simulate; the speed
 * tests call ControlStep before every Simulate, since it reads the current speed and suspension
 * and adds forces for the coming step. Wheel order matters throughout: 0 and 1 are the front pair,
 * 2 and 3 the rear, with even indexes on the left.
 */
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Vector3;
using engine::WheelCollider;

// A 1 500 kg car on four wheels of radius 0.35 with 0.3 m of travel. At rest each wheel sits
// half way down its travel, so the body's origin (the tops of the travel) rests at
// 0.35 + 0.15 = 0.5 m above the road.
class WheelColliderTest : public physics_test::PhysicsFixture {
protected:
    static constexpr float kRestHeight = 0.5f;

    void SetUp() override {
        // Reaches 600 m ahead of the car, which has to cover both the run-up and the measured
        // stretch of the speed tests.
        Box("Road", Vector3(0, -0.5f, 0), Vector3(1200, 1, 1200));
        car_ = Create("Car");
        car_->transform()->SetPosition(Vector3(0, kRestHeight + 0.05f, 0));
        auto* shell = car_->AddComponent<engine::BoxCollider>();
        shell->SetCenter(Vector3(0, 0.6f, 0));
        shell->SetSize(Vector3(1.8f, 0.6f, 4.0f));
        body_ = car_->AddComponent<engine::Rigidbody>();
        body_->SetMass(1500.0f);
        const Vector3 places[4] = {Vector3(-0.8f, 0, 1.4f), Vector3(0.8f, 0, 1.4f),
                                   Vector3(-0.8f, 0, -1.4f), Vector3(0.8f, 0, -1.4f)};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* wheel = Create("Wheel" + std::to_string(i));
            wheel->transform()->SetParent(car_->transform(), false);
            wheel->transform()->SetLocalPosition(places[i]);
            wheels_[static_cast<std::size_t>(i)] = wheel->AddComponent<WheelCollider>();
            wheels_[static_cast<std::size_t>(i)]->SetRadius(0.35f);
        }
        Simulate(150); // settle
    }

    void Drive(float torque, float steer, float brake) {
        for (int i = 0; i < 4; ++i) {
            WheelCollider* wheel = wheels_[static_cast<std::size_t>(i)];
            wheel->SetMotorTorque(i >= 2 ? torque : 0.0f); // rear-wheel drive
            wheel->SetSteerAngle(i < 2 ? steer : 0.0f);
            wheel->SetBrakeTorque(brake);
        }
    }

    // Signed, in m/s: negative when the car rolls backwards, which the control model needs to tell
    // braking from driving.
    float Speed() const { return Vector3::Dot(body_->velocity(), car_->transform()->forward()); }

    bool AllGrounded() const {
        return std::all_of(wheels_.begin(), wheels_.end(),
                           [](const WheelCollider* w) { return w->isGrounded(); });
    }

    // One physics step of the car driving model the vehicles use: the steered front wheels at
    // up to 30 degrees, a pull force and wheel torques below the top speed, a small yaw torque
    // with the steering and the roll stabilisation from the suspension extensions, all
    // scaled by the step.
    void ControlStep(float throttle, float steer, float maxSpeedKmh) {
        const float dt = kStep;
        const float speed = Speed() * 3.6f;
        // Truncation makes speeds below 1 km/h count as standing: with throttle -1, a speed of 5.4
        // gives -5 and brakes, while 0.8 gives zero and the car drives off in reverse.
        const bool braking = throttle * std::trunc(speed) < 0.0f;
        const bool grounded = AllGrounded();
        for (int i = 0; i < 2; ++i) {
            wheels_[static_cast<std::size_t>(i)]->SetSteerAngle(steer * 30.0f);
        }
        // Above the top speed a throttle along the direction of travel does nothing, but one
        // against it still acts: at 105 km/h with a limit of 100, throttle 1 coasts and -1 brakes.
        const bool driving = std::fabs(speed) < maxSpeedKmh || (throttle < 0 && speed > 0) ||
                             (throttle > 0 && speed < 0);
        if (driving && grounded) {
            // With a step of 0.02 s this is 16 000 N, some 10.7 m/s² for the 1 500 kg car. The
            // factor dt makes the pull depend on the step length, so another kStep changes how the
            // car drives.
            body_->AddRelativeForce(Vector3(0, 0, 1) * throttle * 800000.0f * dt);
        }
        for (WheelCollider* wheel : wheels_) {
            wheel->SetMotorTorque(driving && !braking ? dt * throttle * 30000.0f / 4.0f : 0.0f);
            wheel->SetBrakeTorque(driving && braking ? 800000.0f : 0.0f);
        }
        body_->AddRelativeTorque(
            Vector3(0, (speed >= 0.0f ? 1.0f : -1.0f) * steer * 1000.0f * dt, 0));
        if (grounded) {
            const Vector3 pivot = car_->transform()->position();
            const Vector3 right = car_->transform()->right();
            // Sums each wheel's extension, as a share of its travel, times its sideways offset:
            // about +0.8 on the left and -0.8 on the right. On a level car the sides cancel. With
            // the left at 0.7 and the right at 0.3 the sum is 2 * 0.8 * 0.4 = 0.64, and the
            // positive torque lifts the sagging right side.
            float sum = 0.0f;
            for (WheelCollider* wheel : wheels_) {
                Vector3 pose;
                engine::Quaternion rotation;
                wheel->GetWorldPose(pose, rotation);
                const Vector3 mount = wheel->transform()->position();
                sum += (pose - mount).magnitude() / wheel->suspensionDistance() *
                       Vector3::Dot(pivot - mount, right);
            }
            body_->AddRelativeTorque(Vector3(0, 0, 1) * sum * 3000000.0f * dt);
        }
    }

    // Drives straight ahead under the model until the car is within 1 km/h of `kmh`.
    void ReachSpeed(float kmh) {
        // The step limit turns a car that never gets there into a failure instead of an endless
        // loop. The 1 km/h margin is needed because the pull cuts out at the target itself.
        for (int i = 0; i < 1500 && Speed() * 3.6f < kmh - 1.0f; ++i) {
            ControlStep(1.0f, 0.0f, kmh);
            Simulate();
        }
        ASSERT_GT(Speed() * 3.6f, kmh - 1.0f);
    }

    engine::GameObject* car_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    std::array<WheelCollider*, 4> wheels_{};
};

TEST_F(WheelColliderTest, CarRestsAtItsSuspensionHeight) {
    EXPECT_NEAR(car_->transform()->position().y, kRestHeight, 0.01f);
    EXPECT_NEAR(body_->velocity().magnitude(), 0.0f, 0.01f);
    for (WheelCollider* wheel : wheels_) {
        EXPECT_TRUE(wheel->isGrounded());
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        // A quarter of the weight, about 3679 N, as the wheels sit evenly about the centre.
        EXPECT_NEAR(hit.force, 1500.0f * 9.81f / 4.0f, 40.0f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.35f, 0.01f);
        EXPECT_NEAR(wheel->sprungMass(), 375.0f, 1e-3f);
    }
}

TEST_F(WheelColliderTest, MotorTorqueAccelerates) {
    // Two rear wheels at 800 N·m and radius 0.35 push with about 4570 N, or 3 m/s², as long as
    // they do not slip.
    Drive(800.0f, 0.0f, 0.0f);
    Simulate(100);
    EXPECT_GT(Speed(), 3.0f);
    EXPECT_GT(car_->transform()->position().z, 3.0f);
    EXPECT_NEAR(car_->transform()->position().x, 0.0f, 0.05f);
    EXPECT_GT(wheels_[2]->rpm(), 60.0f);
}

TEST_F(WheelColliderTest, FullBrakeStopsWithinTheSlidingGrip) {
    const float start = 20.0f;
    body_->SetVelocity(car_->transform()->forward() * start);
    Drive(0.0f, 0.0f, 800000.0f);
    float from = car_->transform()->position().z;
    for (int i = 0; i < 500 && Speed() > 0.01f; ++i) {
        Simulate();
    }
    EXPECT_NEAR(Speed(), 0.0f, 0.05f);
    // Locked wheels slide at the forward curve's asymptote: a = 0.5 g.
    float grip = wheels_[0]->forwardFriction().Evaluate(1.0f);
    // From v² / 2a: 400 / (2 * 0.5 * 9.81) is about 40.8 m, so the 3% margin below is some 1.2 m.
    float expected = start * start / (2.0f * grip * 9.81f);
    EXPECT_NEAR(car_->transform()->position().z - from, expected, 0.03f * expected);
    Simulate(50);
    EXPECT_NEAR(Speed(), 0.0f, 0.05f); // held, not pushed backwards
}

struct SteerCase {
    float steer;
    float side; // sign of the heading's x after the turn
};

class WheelSteerTest : public WheelColliderTest, public testing::WithParamInterface<SteerCase> {};

TEST_P(WheelSteerTest, SteerAngleTurnsTheCar) {
    Drive(600.0f, GetParam().steer, 0.0f);
    Simulate(200);
    Vector3 heading = car_->transform()->forward();
    // Multiplying by side lets one check serve both directions. The run has to end before half a
    // turn, past which the heading's x changes sign.
    EXPECT_GT(heading.x * GetParam().side, 0.3f);
    EXPECT_GT(car_->transform()->position().x * GetParam().side, 1.0f);
    EXPECT_NEAR(car_->transform()->up().y, 1.0f, 0.05f); // stays on its wheels
}

INSTANTIATE_TEST_SUITE_P(Sides, WheelSteerTest,
                         testing::Values(SteerCase{20.0f, 1.0f}, SteerCase{-20.0f, -1.0f}));

TEST_F(WheelColliderTest, FullLockAtSpeedKeepsFourWheelsDown) {
    ReachSpeed(100.0f);
    float worstRoll = 0.0f;
    float lateral = 0.0f;
    int measured = 0;
    int airborne = 0;
    Vector3 before = body_->velocity();
    for (int i = 0; i < 150; ++i) {
        ControlStep(1.0f, 1.0f, 100.0f);
        Simulate();
        const Vector3 velocity = body_->velocity();
        if (i >= 50) { // the turn has set in
            // Counts steps with at least one wheel off the ground, not wheels.
            airborne += AllGrounded() ? 0 : 1;
            const Vector3 right = car_->transform()->right();
            worstRoll = std::max(worstRoll, std::fabs(std::asin(right.y)) * 57.2958f);
            lateral += Vector3::Dot(velocity - before, right) / kStep;
            ++measured;
        }
        // Updated in the first 50 steps too, so the first sample spans a single step and not the
        // whole entry into the turn.
        before = velocity;
    }
    lateral = std::fabs(lateral / static_cast<float>(measured));
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(worstRoll, 3.0f);
    EXPECT_GT(lateral, 6.0f);
    EXPECT_LT(lateral, 10.0f);
}

TEST_F(WheelColliderTest, StraightAheadAtSpeedHoldsItsLine) {
    ReachSpeed(130.0f);
    const Vector3 start = car_->transform()->position();
    const Vector3 heading = car_->transform()->forward();
    for (int i = 0; i < 250; ++i) {
        ControlStep(1.0f, 0.0f, 130.0f);
        Simulate();
    }
    const Vector3 moved = car_->transform()->position() - start;
    // Taking off the part along the heading leaves the drift; its y is dropped below, so that ride
    // height does not count.
    const Vector3 drift = moved - heading * Vector3::Dot(moved, heading);
    EXPECT_GT(Vector3::Dot(moved, heading), 150.0f);
    EXPECT_LT(Vector3(drift.x, 0, drift.z).magnitude(), 0.1f);
}

TEST_F(WheelColliderTest, WheelInTheAirIsNotGrounded) {
    // The wheels reach at most 0.3 + 0.35 = 0.65 m below the origin, which leaves them 4.35 m
    // clear; a single step has to end the contact left from settling.
    car_->transform()->SetPosition(Vector3(0, 5, 0));
    Simulate(1);
    for (WheelCollider* wheel : wheels_) {
        EXPECT_FALSE(wheel->isGrounded());
        engine::WheelHit hit;
        EXPECT_FALSE(wheel->GetGroundHit(hit));
    }
}

} // namespace
