/*
 * Checks that rotation freezes act about a body's own axes at different headings, that the angular
 * speed cap holds through a collision, and that changing a freeze disturbs neither motion nor
 * contacts. Bike builds a road and a two-wheeler, with the front wheel at index 0 of wheels_ and
 * the rear at 1, which the heading test drives and steers. The other tests lay the bike on its
 * side or make bodies of their own.
 */
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Vector3;

class RotationFreezeTest : public physics_test::PhysicsFixture {
protected:
    // A 500 kg two-wheeler on a road, roll (its own z) frozen unless told otherwise.
    engine::Rigidbody* Bike(const Quaternion& rotation,
                            RigidbodyConstraints frozen = RigidbodyConstraints::FreezeRotationZ) {
        Box("Road", Vector3(0, -0.5f, 0), Vector3(600, 1, 600));
        engine::GameObject* bike = Create("Bike");
        bike->transform()->SetPosition(Vector3(0, 0.55f, 0));
        bike->transform()->SetRotation(rotation);
        auto* shell = bike->AddComponent<engine::BoxCollider>();
        shell->SetCenter(Vector3(0, 0.5f, 0));
        shell->SetSize(Vector3(0.4f, 0.6f, 1.8f));
        auto* body = bike->AddComponent<engine::Rigidbody>();
        body->SetMass(500.0f);
        body->SetConstraints(frozen);
        body->SetMaxAngularVelocity(2.0f);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* wheel = Create(i == 0 ? "Front" : "Rear");
            wheel->transform()->SetParent(bike->transform(), false);
            wheel->transform()->SetLocalPosition(Vector3(0, 0, i == 0 ? 0.7f : -0.7f));
            wheels_[i] = wheel->AddComponent<engine::WheelCollider>();
            wheels_[i]->SetRadius(0.35f);
        }
        return body;
    }

    // Angle in degrees between the body's up and the world's. It counts pitch as well as roll, so
    // the nose lifting under power adds to it.
    static float Tilt(const engine::Rigidbody& body) {
        return Vector3::Angle(body.transform()->up(), Vector3::up);
    }

    engine::WheelCollider* wheels_[2] = {};
};

class BikeHeadingTest : public RotationFreezeTest, public testing::WithParamInterface<float> {};

TEST_P(BikeHeadingTest, FrozenRollKeepsTheBikeUprightAtAnyHeading) {
    engine::Rigidbody* body = Bike(Quaternion::Euler(0, GetParam(), 0));
    Simulate(100); // settle
    float worst = 0.0f;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Simulate();
            worst = std::max(worst, Tilt(*body));
        }
    };
    wheels_[1]->SetMotorTorque(200.0f);
    run(150);
    EXPECT_GT(body->velocity().magnitude(), 3.0f);
    wheels_[1]->SetMotorTorque(50.0f);
    wheels_[0]->SetSteerAngle(15.0f); // half lock
    run(200);
    EXPECT_GT(body->angularVelocity().magnitude(), 0.1f); // it does turn
    EXPECT_LT(worst, 2.0f);
    EXPECT_TRUE(std::isfinite(body->velocity().magnitude()));
}

// At 0 the bike's own z matches the world's. At 90 it lies along world x, where a freeze on world
// axes would lock pitch and leave roll free; 45 mixes the two.
INSTANTIATE_TEST_SUITE_P(Headings, BikeHeadingTest, testing::Values(0.0f, 45.0f, 90.0f));

TEST_F(RotationFreezeTest, APitchTorqueActsTheSameAtEveryHeading) {
    float pitch[2] = {};
    const float headings[2] = {0.0f, 90.0f};
    for (int i = 0; i < 2; ++i) {
        engine::Rigidbody* body = FreeBody(500.0f);
        body->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f, 1, 1.8f));
        // Ten metres apart, as the first body is still in the world when the second is simulated.
        body->transform()->SetPosition(Vector3(10.0f * static_cast<float>(i), 5, 0));
        body->transform()->SetRotation(Quaternion::Euler(0, headings[i], 0));
        body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
        body->AddRelativeTorque(Vector3(50, 0, 0), ForceMode::Impulse);
        Simulate();
        const Vector3 local = body->transform()->InverseTransformDirection(body->angularVelocity());
        pitch[i] = local.x;
        EXPECT_NEAR(local.z, 0.0f, 1e-4f);
    }
    // A solid 500 kg box 1 m high and 1.8 m long has a pitch inertia of 500 / 12 * (1 + 3.24),
    // about 177, so an impulse of 50 gives roughly 0.28 rad/s.
    EXPECT_GT(pitch[0], 0.1f);
    EXPECT_NEAR(pitch[1], pitch[0], 1e-3f);
}

TEST_F(RotationFreezeTest, ABodyOnItsSideWithAFrozenAxisStaysBounded) {
    // Fallen over at a slant heading, pitch (its own x) frozen, now pointing up the world.
    engine::Rigidbody* body =
        Bike(Quaternion::Euler(0, 30, 90), RigidbodyConstraints::FreezeRotationX);
    body->SetMaxAngularVelocity(7.0f);
    // On its side the shell's half width of 0.2 points down, which puts its lowest face 0.05 above
    // the road.
    body->transform()->SetPosition(Vector3(0, 0.25f, 0));
    Simulate(20);
    for (int i = 0; i < 50; ++i) {
        // The torque works straight on the frozen axis at every step, and must not come out as
        // linear speed.
        body->AddRelativeTorque(Vector3(2000, 0, 0));
        Simulate();
        ASSERT_LT(body->velocity().magnitude(), 10.0f) << "step " << i;
    }
}

TEST_F(RotationFreezeTest, TheAngularCapHoldsAfterTheSolve) {
    engine::Rigidbody* target = FreeBody(10.0f);
    target->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 0.5f, 0.5f));
    target->SetMaxAngularVelocity(2.0f);
    engine::GameObject* shot = Box("Shot", Vector3(1.8f, 0, -3), Vector3(0.3f, 0.3f, 0.3f));
    auto* shotBody = shot->AddComponent<engine::Rigidbody>();
    shotBody->SetMass(5.0f);
    shotBody->SetUseGravity(false);
    // At 60 m/s the shot covers 1.2 m in a fiftieth of a second, more than the target's 0.5 m
    // depth, so discrete checks could miss the hit.
    shotBody->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    shotBody->SetVelocity(Vector3(0, 0, 60));
    float fastest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Simulate();
        fastest = std::max(fastest, target->angularVelocity().magnitude());
    }
    EXPECT_GT(target->velocity().magnitude(), 1.0f); // it was struck
    // Without a cap, a hit 1.8 m off centre and with no bounce would spin the bar at about 15
    // rad/s. The peak therefore has to reach the limit, and the next check asks that no step ends
    // above it.
    EXPECT_GT(fastest, 1.9f);
    EXPECT_LE(fastest, 2.0f + 1e-4f);
}

TEST_F(RotationFreezeTest, ChangingAFreezeKeepsTheBodysMotionAndContacts) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    engine::GameObject* object = Box("Crate", Vector3(0, 0.5f, 0));
    auto* log = object->AddComponent<physics_test::ContactLog>();
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(10.0f);
    Simulate(20);
    ASSERT_EQ(log->enters, 1);
    body->SetVelocity(Vector3(1, 0, 0));
    // Applying the mask by rebuilding the simulated body could lose its velocity or report the
    // resting contact as ended and begun again; the checks below would show either.
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                         RigidbodyConstraints::FreezeRotationZ);
    Simulate();
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_GT(body->velocity().x, 0.5f);
    body->SetConstraints(RigidbodyConstraints::None);
    Simulate();
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
}

} // namespace
