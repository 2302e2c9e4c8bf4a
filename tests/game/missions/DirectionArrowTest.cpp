// The quest arrow: where it floats (on foot, after a ragdoll's hips, at a vehicle model's
// offset), that it faces the target, its bob phase, and its model hidden without a target.

#include "game/missions/DirectionArrow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::Qwest::DirectionArrow;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class DirectionArrowTest : public testing_support::SceneFixture {
protected:
    DirectionArrowTest() {
        GameObject* object = Create("QuestArrow");
        model = Create("Model");
        model->transform()->SetParent(object->transform(), false);
        arrow = object->AddComponent<DirectionArrow>();
        arrow->Model = model;
        arrow->Shift = {0.0f, 2.0f, 0.0f};
        target = Create("Target")->transform();
        Step();
    }

    GameObject* model = nullptr;
    DirectionArrow* arrow = nullptr;
    engine::Transform* target = nullptr;
};

// On foot the arrow floats at the player plus its shift and the bob along its last forward,
// then faces the target.
TEST_F(DirectionArrowTest, OnFootItFloatsOverThePlayerAndFacesTheTarget) {
    arrow->RefreshShift({0.0f, 0.5f, 0.0f});
    ExpectNear(arrow->CurrShift(), {0.0f, 2.5f, 0.0f}, "shift plus the aim offset");
    target->SetPosition({13.0f, 2.5f, 0.3f});
    arrow->Follow(target, nullptr, nullptr, {3.0f, 0.0f, 0.0f});
    // Facing +z before the step: the full bob (cos 0 = 1) of 0.3 along it.
    ExpectNear(arrow->transform()->position(), {3.0f, 2.5f, 0.3f}, "player + shift + bob");
    ExpectNear(arrow->transform()->forward(), {1.0f, 0.0f, 0.0f}, "faces the target");
    EXPECT_NEAR(arrow->AnimValue(), 0.4f, 1e-6f);
}

// The bob phase grows by the speed and wraps to -pi once past pi.
TEST_F(DirectionArrowTest, TheBobPhaseWrapsToMinusPiOncePastPi) {
    arrow->AnimSpeed = 1.0f;
    target->SetPosition({0.0f, 0.0f, 50.0f});
    for (int i = 0; i < 3; ++i) {
        arrow->Follow(target, nullptr, nullptr, Vector3::zero);
    }
    EXPECT_NEAR(arrow->AnimValue(), 3.0f, 1e-5f) << "3 < pi: no wrap yet";
    arrow->Follow(target, nullptr, nullptr, Vector3::zero);
    EXPECT_FLOAT_EQ(arrow->AnimValue(), -engine::Mathf::PI);
    arrow->Follow(target, nullptr, nullptr, Vector3::zero);
    EXPECT_NEAR(arrow->AnimValue(), 1.0f - engine::Mathf::PI, 1e-5f);
}

// Driving, it sits at the model's arrow offset in the vehicle's own space (turned with it),
// not over the player.
TEST_F(DirectionArrowTest, WhileDrivingItSitsAtTheVehiclesArrowOffset) {
    auto* setup = Create("CarModel")->AddComponent<VehicleSpecific>();
    setup->ArrowPosOffset = {0.0f, 3.0f, 1.0f};
    GameObject* car = Create("Car");
    car->transform()->SetPositionAndRotation({5.0f, 0.0f, 5.0f},
                                             engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* vehicle = car->AddComponent<DrivableVehicle>();
    vehicle->VehicleSpecificPrefab = setup;
    target->SetPosition({6.0f, 3.0f, 40.0f});
    arrow->Follow(target, vehicle, nullptr, {100.0f, 0.0f, 100.0f});
    // Local +z of a car turned 90 degrees is world +x; the bob is 0.3 along the arrow's +z.
    ExpectNear(arrow->transform()->position(), {6.0f, 3.0f, 5.3f}, "vehicle offset + bob");
}

// A ragdoll's hips pull the arrow by a blend of five times the step, not at once.
TEST_F(DirectionArrowTest, AfterARagdollItEasesTowardTheHips) {
    engine::Transform* hips = Create("hips")->transform();
    hips->SetPosition({0.0f, 1.0f, 10.0f});
    target->SetPosition({0.0f, 0.0f, 60.0f});
    arrow->Follow(target, nullptr, hips, {50.0f, 0.0f, 0.0f});
    const float blend = engine::Time::fixedDeltaTime() * 5.0f;
    ExpectNear(arrow->transform()->position(),
               Vector3::Lerp(Vector3::zero, {0.0f, 3.0f, 10.3f}, blend),
               "a step of the way to hips + shift + bob");
}

// Without a target only the model hides: the arrow keeps running and shows it again.
TEST_F(DirectionArrowTest, WithoutATargetTheModelHidesAndComesBackWithTheNext) {
    const Vector3 before = arrow->transform()->position();
    arrow->Follow(nullptr, nullptr, nullptr, {9.0f, 9.0f, 9.0f});
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "the arrow stays awake";
    ExpectNear(arrow->transform()->position(), before, "it does not move");
    EXPECT_FLOAT_EQ(arrow->AnimValue(), 0.0f);
    arrow->Follow(target, nullptr, nullptr, Vector3::zero);
    EXPECT_TRUE(model->activeSelf());
}

} // namespace
