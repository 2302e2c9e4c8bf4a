// A prop stands like a wall below its knock-loose impulse, flies off above it without
// stopping the car, keeps under its speed limit, and stands back in place after a stash.

#include "game/city/PseudoDynamicObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>

namespace {

using engine::GameObject;
using engine::Vector3;

class PseudoDynamicObjectTest : public testing_support::SceneFixture {
protected:
    PseudoDynamicObjectTest() {
        GameObject* object = Create("Bin");
        object->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        object->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        prop = object->AddComponent<PseudoDynamicObject>();
    }

    // A 1500 kg box 4 m long, 3 m short of the prop (or of a wall x metres aside), driving at
    // it along +z.
    engine::Rigidbody* Car(float speed, float x = 0.0f) {
        GameObject* car = Create("Car");
        car->transform()->SetPosition({x, 0.5f, -3.5f});
        car->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetMass(1500.0f);
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, speed});
        return body;
    }

    PseudoDynamicObject* prop = nullptr;
};

TEST_F(PseudoDynamicObjectTest, BelowTheStayImpulseTheCarStopsAsAtAWall) {
    GameObject* wall = Create("Wall");
    wall->transform()->SetPosition({20.0f, 0.5f, 0.0f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    engine::Rigidbody* car = Car(0.5f); // about 900 N s, below 1000
    engine::Rigidbody* walled = Car(0.5f, 20.0f);
    RunFor(3.0f);
    EXPECT_FALSE(prop->IsDynamic());
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_LE(car->velocity().z, 0.0f) << "stopped, or bounced as off the wall";
    EXPECT_NEAR(car->velocity().z, walled->velocity().z, 1e-3f);
    EXPECT_NEAR(car->transform()->position().z, walled->transform()->position().z, 1e-3f);
}

TEST_F(PseudoDynamicObjectTest, AboveItThePropFliesAndTheCarKeepsGoing) {
    engine::Rigidbody* car = Car(1.0f); // about 1800 N s
    RunFor(2.5f);
    ASSERT_TRUE(prop->IsDynamic());
    auto* body = prop->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 100.0f);
    EXPECT_GT(car->velocity().z, 0.8f) << "not stopped dead, not thrown back";
    EXPECT_GT(prop->transform()->position().z, 0.5f) << "pushed on down the street";
}

TEST_F(PseudoDynamicObjectTest, AThrownPropKeepsUnderItsSpeedLimitForFiveSeconds) {
    prop->ReplaceOnDynamic({0.0f, 0.0f, 20000.0f}, Vector3::zero); // 200 m/s unclamped
    auto* body = prop->GetComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    float fastest = 0.0f;
    for (int frame = 0; frame < 140; ++frame) { // 4.7 s
        Step();
        fastest = std::max(fastest, body->velocity().magnitude());
    }
    EXPECT_LE(fastest, 75.0f + 1e-3f);
    EXPECT_NEAR(fastest, 75.0f, 1e-3f);
    RunFor(0.5f);
    prop->ReplaceOnDynamic({0.0f, 0.0f, 20000.0f}, Vector3::zero);
    Step();
    EXPECT_GT(body->velocity().magnitude(), 75.0f) << "the clamp ends after 5 s";
}

TEST_F(PseudoDynamicObjectTest, AKnockedPropStandsUprightInPlaceAfterItsSectorReturns) {
    prop->ReplaceOnDynamic({0.0f, 300.0f, 600.0f}, {200.0f, 0.0f, 50.0f});
    RunFor(0.5f);
    ASSERT_GT(Vector3::Distance(prop->transform()->position(), {0.0f, 0.5f, 0.0f}), 1.0f);
    // Only the component switched off: nothing is put back.
    prop->SetEnabled(false);
    prop->SetEnabled(true);
    EXPECT_TRUE(prop->IsDynamic());

    prop->gameObject()->SetActive(false);
    prop->gameObject()->SetActive(true);
    EXPECT_FALSE(prop->IsDynamic());
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(prop->transform()->position(), Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(prop->transform()->rotation(), engine::Quaternion::identity);
    RunFor(1.0f);
    EXPECT_EQ(prop->transform()->position(), Vector3(0.0f, 0.5f, 0.0f)) << "static again";
    // And it can be knocked loose once more.
    prop->ReplaceOnDynamic({0.0f, 0.0f, 500.0f}, Vector3::zero);
    EXPECT_TRUE(prop->IsDynamic());
}

} // namespace
