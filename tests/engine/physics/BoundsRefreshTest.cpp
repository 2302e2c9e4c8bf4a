// Objects the engine moves or reshapes between steps must be found at their new place by the
// broadphase in the very next step, whether they are asleep, static or kinematic.
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using engine::Physics;
using engine::Vector3;
using physics_test::ContactLog;

class BoundsRefreshTest : public physics_test::PhysicsFixture {
protected:
    // A small weightless ball that stays where it is put and logs what it touches.
    ContactLog* Probe(const Vector3& at) {
        engine::GameObject* ball = Ball("Probe", at, 0.25f);
        ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        return ball->AddComponent<ContactLog>();
    }

    static bool RayHits(const Vector3& at, const engine::Collider* target) {
        auto hits = Physics::RaycastAll(at + Vector3(0, 5, 0), Vector3::down, 10.0f);
        return std::any_of(hits.begin(), hits.end(),
                           [&](const engine::RaycastHit& hit) { return hit.collider == target; });
    }

    // Rays once the change reaches the physics world, then a step with a probe at each place: only
    // the new place touches the target.
    void ExpectOnlyAt(const Vector3& now, const Vector3& before, engine::GameObject* target) {
        auto* collider = target->GetComponent<engine::Collider>();
        Physics::SyncTransforms();
        EXPECT_TRUE(RayHits(now, collider));
        EXPECT_FALSE(RayHits(before, collider));
        ContactLog* atNow = Probe(now);
        ContactLog* atBefore = Probe(before);
        Simulate();
        EXPECT_GT(atNow->enters, 0);
        EXPECT_EQ(atNow->other, collider);
        EXPECT_EQ(atBefore->enters, 0);
        EXPECT_TRUE(RayHits(now, collider));
        EXPECT_FALSE(RayHits(before, collider));
    }

    engine::Rigidbody* SleepingBody(engine::GameObject* object) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        Simulate();
        body->Sleep();
        Simulate(3);
        EXPECT_TRUE(body->IsSleeping());
        return body;
    }

    const Vector3 before_{0, 0, 0};
    const Vector3 now_{6, 0, 0};
};

TEST_F(BoundsRefreshTest, SleepingBodyTeleported) {
    engine::GameObject* crate = Box("Crate", before_);
    SleepingBody(crate);
    crate->transform()->SetPosition(now_);
    ExpectOnlyAt(now_, before_, crate);
}

TEST_F(BoundsRefreshTest, SleepingBodyWhoseColliderMovesWithinIt) {
    engine::GameObject* cart = Create("Cart");
    engine::GameObject* crate = Box("Crate", before_);
    crate->transform()->SetParent(cart->transform());
    engine::Rigidbody* body = SleepingBody(cart);
    crate->transform()->SetLocalPosition(now_);
    Physics::SyncTransforms();
    EXPECT_TRUE(body->IsSleeping());
    ExpectOnlyAt(now_, before_, crate);
}

TEST_F(BoundsRefreshTest, StaticColliderMoved) {
    engine::GameObject* wall = Box("Wall", before_);
    Simulate(3);
    wall->transform()->SetPosition(now_);
    ExpectOnlyAt(now_, before_, wall);
}

TEST_F(BoundsRefreshTest, StaticColliderMovedWhileDisabled) {
    engine::GameObject* wall = Box("Wall", before_);
    auto* collider = wall->GetComponent<engine::BoxCollider>();
    Simulate(3);
    collider->SetEnabled(false);
    Simulate();
    wall->transform()->SetPosition(now_);
    Simulate();
    collider->SetEnabled(true);
    ExpectOnlyAt(now_, before_, wall);
}

TEST_F(BoundsRefreshTest, StaticBoxResized) {
    engine::GameObject* wall = Box("Wall", before_);
    Simulate(3);
    wall->GetComponent<engine::BoxCollider>()->SetSize(Vector3(14, 1, 1));
    ExpectOnlyAt(now_, Vector3(0, 0, 3), wall);
}

TEST_F(BoundsRefreshTest, KinematicBodyMovedEachStep) {
    engine::GameObject* lift = Box("Lift", before_);
    auto* body = lift->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    Simulate(200); // long past the time a still body would fall asleep
    Vector3 last = before_;
    for (int i = 1; i <= 4; ++i) {
        Vector3 next(0, 0, 3.0f * static_cast<float>(i));
        body->MovePosition(next);
        Simulate();
        EXPECT_TRUE(RayHits(next, lift->GetComponent<engine::Collider>())) << i;
        EXPECT_FALSE(RayHits(last, lift->GetComponent<engine::Collider>())) << i;
        last = next;
    }
    Vector3 next(0, 0, 15);
    lift->transform()->SetPosition(next);
    ExpectOnlyAt(next, last, lift);
}

// A pair whose two objects stand still keeps its contacts without Bullet working them out
// again; moving either side, even only so far that their boxes still overlap, must end the
// touch. A sphere beside the crate's corner: the boxes overlap, the shapes do not.
struct StillPairCase {
    const char* name;
    bool trigger;   // the crate's collider is a trigger riding on its sleeping body
    bool moveCrate; // else the static sphere moves
    friend void PrintTo(const StillPairCase& c, std::ostream* os) { *os << c.name; }
};

class StillPairTest : public BoundsRefreshTest,
                      public testing::WithParamInterface<StillPairCase> {};

TEST_P(StillPairTest, MovingEitherSideEndsTheTouch) {
    const StillPairCase& c = GetParam();
    engine::GameObject* stone = Create("Stone");
    stone->transform()->SetPosition(Vector3(0, -0.99f, 0));
    stone->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    engine::GameObject* cart = Create("Cart");
    engine::GameObject* crate = Box("Crate", before_);
    crate->transform()->SetParent(cart->transform());
    crate->GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
    ContactLog* log = crate->AddComponent<ContactLog>();
    engine::Rigidbody* body = SleepingBody(cart);
    Simulate(20);
    EXPECT_TRUE(body->IsSleeping());
    const int enters = c.trigger ? log->triggerEnters : log->enters;
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(c.trigger ? log->triggerExits : log->exits, 0);
    if (c.moveCrate) {
        crate->transform()->SetLocalPosition(Vector3(-0.9f, -0.09f, 0));
    } else {
        stone->transform()->SetPosition(Vector3(0.9f, -0.9f, 0));
    }
    Simulate(3);
    EXPECT_EQ(c.trigger ? log->triggerExits : log->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, StillPairTest,
                         testing::Values(StillPairCase{"StoneMoves", false, false},
                                         StillPairCase{"StoneMovesUnderTrigger", true, false},
                                         StillPairCase{"CrateMovesInItsBody", false, true},
                                         StillPairCase{"TriggerMovesInItsBody", true, true}),
                         [](const testing::TestParamInfo<StillPairCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
