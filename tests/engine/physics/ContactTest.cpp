/*
 * Drops, overlaps and separates simple bodies, then checks which contact and trigger messages
 * arrive and how often. The tests share one pattern: build a scene with the fixture's helpers,
 * attach ContactLog components, advance the simulation, then read the counters. The logs must be
 * attached before the steps they are to count. Several tests change the scene halfway, by
 * velocity, layer, enabled state or destruction, and step again, so that the end of a contact is
 * counted as strictly as its start.
 */
#include "engine/physics/Collider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Vector3;
using physics_test::ContactLog;

class ContactTest : public physics_test::PhysicsFixture {};

TEST_F(ContactTest, BallOnBoxEntersOnceStaysAndExitsOnceWhenItLeaves) {
    engine::GameObject* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    engine::GameObject* ball = Ball("Ball", Vector3(0, 3, 0));
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();

    // The 2 m fall takes about 0.64 s, or 32 steps of 0.02 s, so well over half of the 120 steps
    // are left for stays.
    Simulate(120);
    EXPECT_EQ(ballLog->enters, 1);
    EXPECT_EQ(groundLog->enters, 1);
    EXPECT_GT(ballLog->stays, 10);
    EXPECT_EQ(ballLog->exits, 0);
    // The ground's top is at 0.5, so a centre at 1.0 means the ball rests on the surface and has
    // not sunk in.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);

    // At 10 m/s the ball climbs for about a second. The 30 steps cover 0.6 s, so it is still
    // rising at the end and cannot land again and raise the enter count.
    ball->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 10, 0));
    Simulate(30);
    EXPECT_EQ(ballLog->exits, 1);
    EXPECT_EQ(groundLog->exits, 1);
    EXPECT_EQ(ballLog->enters, 1);
}

TEST_F(ContactTest, ImpactReportsNormalOutOfTheOtherAndRelativeVelocityTowardsTheReceiver) {
    engine::GameObject* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    engine::GameObject* ball = Ball("Ball", Vector3(0, 1.6f, 0));
    ball->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, -8, 0));
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    // Stops in the step that reports the first enter, so the values checked below belong to the
    // impact. The gap of 0.6 m closes in about 4 steps at 8 m/s; 20 is a cap that keeps a miss
    // from looping forever.
    for (int i = 0; i < 20 && ballLog->enters == 0; ++i) {
        Simulate();
    }
    ASSERT_EQ(ballLog->enters, 1);
    // The ball ran into the ground: its relative velocity points from the ground to it.
    EXPECT_NEAR(ballLog->normal.y, 1.0f, 1e-3f);
    EXPECT_GT(ballLog->relativeVelocity.y, 7.0f);
    // Both vectors point up for the ball, roughly (0, 8, 0) and (0, 1, 0), so the product is about
    // the impact speed. The bound of 7 leaves room for solver differences.
    EXPECT_GT(Vector3::Dot(ballLog->relativeVelocity, ballLog->normal), 7.0f);
    EXPECT_GT(ballLog->impulse.y, 0.0f);
    EXPECT_EQ(ballLog->other, ground->GetComponent<engine::Collider>());
    EXPECT_EQ(ballLog->thisCollider, ball->GetComponent<engine::Collider>());
    // The ground sees the mirror image: the signed impact is positive on both sides.
    EXPECT_NEAR(groundLog->normal.y, -1.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(groundLog->relativeVelocity, groundLog->normal), 7.0f);
}

struct TriggerCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // receives the trigger's object while the ball is still inside.
    void (*end)(engine::GameObject* trigger);
};

class TriggerEndTest : public physics_test::PhysicsFixture,
                       public testing::WithParamInterface<TriggerCase> {};

// The ball floats without gravity at the centre of a 4 m zone, so the overlap lasts until the
// case's own action ends it.
TEST_P(TriggerEndTest, ContactEndingMidOverlapReportsOneExit) {
    engine::GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<engine::Collider>()->SetIsTrigger(true);
    engine::GameObject* ball = Ball("Ball", Vector3(0, 0, 0));
    ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* log = ball->AddComponent<ContactLog>();
    Simulate(3);
    ASSERT_EQ(log->triggerEnters, 1);
    EXPECT_GE(log->triggerStays, 1);

    GetParam().end(zone);
    Step(); // a frame, so destruction completes
    // The extra steps would expose an exit that is reported again, or a new enter, after the
    // overlap has ended.
    Simulate(5);
    EXPECT_EQ(log->triggerExits, 1);
    EXPECT_EQ(log->triggerEnters, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerEndTest,
    testing::Values(
        TriggerCase{
            "Disabled",
            [](engine::GameObject* t) { t->GetComponent<engine::Collider>()->SetEnabled(false); }},
        TriggerCase{"Deactivated", [](engine::GameObject* t) { t->SetActive(false); }},
        TriggerCase{"Destroyed", [](engine::GameObject* t) { engine::Object::Destroy(t); }},
        TriggerCase{"MovedAway",
                    [](engine::GameObject* t) { t->transform()->SetPosition(Vector3(50, 0, 0)); }},
        TriggerCase{"NoLongerTrigger",
                    [](engine::GameObject* t) {
                        // The zone stays where it is and turns solid around the ball. The shapes
                        // still overlap, yet the trigger contact has to end with its one exit.
                        t->GetComponent<engine::Collider>()->SetIsTrigger(false);
                    }}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

TEST_F(ContactTest, ReenabledTriggerEntersAgain) {
    engine::GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    auto* trigger = zone->GetComponent<engine::Collider>();
    trigger->SetIsTrigger(true);
    engine::GameObject* ball = Ball("Ball", Vector3(0, 0, 0));
    ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* log = ball->AddComponent<ContactLog>();
    Simulate(2);
    // Neither object moves in this test, so the enabled flag alone accounts for the exit and the
    // second enter. The steps between the two switches let the exit be reported before the trigger
    // returns.
    trigger->SetEnabled(false);
    Simulate(2);
    trigger->SetEnabled(true);
    Simulate(2);
    EXPECT_EQ(log->triggerEnters, 2);
    EXPECT_EQ(log->triggerExits, 1);
}

TEST_F(ContactTest, IgnoredLayerPairNeitherTouchesNorCollides) {
    engine::GameObject* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    ground->SetLayer(8);
    engine::GameObject* ball = Ball("Ball", Vector3(0, 2, 0));
    ball->SetLayer(9);
    auto* log = ball->AddComponent<ContactLog>();
    engine::Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, which checks that the ignore setting is symmetric.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));

    Simulate(60);
    EXPECT_EQ(log->enters, 0);
    // In 60 steps, or 1.2 s, free fall covers about 7 m, so the ball ends near y = -5.
    EXPECT_LT(ball->transform()->position().y, -1.0f); // fell through

    // Queries that follow the matrix miss the ignored layer; plain masks still see it.
    int mask = engine::Physics::GetLayerCollisionMask(9);
    EXPECT_EQ(mask & (1 << 8), 0);
    // The ray runs from y = 5 to y = -1 and would meet the ground's top after 4.5 m. The ball has
    // already dropped below the ray's end, so it cannot cause a hit of its own.
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 5, 0), Vector3::down, 6.0f, mask));
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(0, 5, 0), Vector3::down, 6.0f, 1 << 8));
}

TEST_F(ContactTest, IgnoringLayersMidContactEndsIt) {
    engine::GameObject* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    ground->SetLayer(8);
    // Starts exactly at rest height, 0.5 for the ground's top plus 0.5 for the ball, so the
    // contact exists within the first few steps.
    engine::GameObject* ball = Ball("Ball", Vector3(0, 1.0f, 0));
    ball->SetLayer(9);
    auto* log = ball->AddComponent<ContactLog>();
    Simulate(5);
    ASSERT_EQ(log->enters, 1);
    engine::Physics::IgnoreLayerCollision(8, 9);
    Simulate(30);
    EXPECT_EQ(log->exits, 1);
    // Once released, 30 steps of free fall cover about 1.8 m, from 1.0 to roughly -0.8.
    EXPECT_LT(ball->transform()->position().y, 0.0f);
}

TEST_F(ContactTest, IgnoreCollisionBetweenTwoColliders) {
    engine::GameObject* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    engine::GameObject* ball = Ball("Ball", Vector3(0, 2, 0));
    auto* a = ground->GetComponent<engine::Collider>();
    auto* b = ball->GetComponent<engine::Collider>();
    engine::Physics::IgnoreCollision(a, b);
    // The arguments are in the opposite order to the call above: the pair must be ignored
    // whichever collider comes first.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(b, a));
    Simulate(60);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(ContactTest, ChildColliderOfABodyFormsACompoundAndReportsToBothObjects) {
    Box("Ground", Vector3(0, 0, 0), Vector3(20, 1, 20));
    engine::GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(0, 3, 0));
    body->AddComponent<engine::Rigidbody>();
    engine::GameObject* foot = Create("Foot");
    foot->transform()->SetParent(body->transform(), false);
    // The foot starts at world (2, 2, 0) and the hand at (-2, 4, 0), so the foot is the lower of
    // the two and off to one side of the body.
    foot->transform()->SetLocalPosition(Vector3(2, -1, 0));
    foot->AddComponent<engine::BoxCollider>();
    engine::GameObject* hand = Create("Hand");
    hand->transform()->SetParent(body->transform(), false);
    hand->transform()->SetLocalPosition(Vector3(-2, 1, 0));
    hand->AddComponent<engine::SphereCollider>();
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();
    auto* handLog = hand->AddComponent<ContactLog>();

    // After 0.2 s the foot has fallen about 0.2 m of the 1 m below it, so the attachment is
    // checked while the body is still in the air.
    Simulate(10);
    EXPECT_EQ(foot->GetComponent<engine::Collider>()->attachedRigidbody(),
              body->GetComponent<engine::Rigidbody>());
    Simulate(150);
    // The body's object has no collider itself, so an enter in its log must have come through a
    // child. The count can exceed 1 because foot and hand can each touch the ground.
    EXPECT_GE(bodyLog->enters, 1);
    EXPECT_GE(footLog->enters + handLog->enters, 1);
    // The two children move as one body: their offset is kept.
    Vector3 offset = foot->transform()->position() - hand->transform()->position();
    // Landing on the off-centre foot tips the body over, which turns the offset but cannot stretch
    // it. Hence the lengths are compared, about 4.47 m, and not the vectors.
    EXPECT_NEAR(offset.magnitude(), Vector3(4, -2, 0).magnitude(), 1e-3f);
}

} // namespace

namespace {

class ThrowingReceiver : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override {
        throw std::runtime_error("bad hit");
    }
};

TEST_F(ContactTest, ThrowingReceiverIsLoggedAndTheOthersStillHear) {
    Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    engine::GameObject* ball = Ball("Ball", Vector3(0, 3, 0));
    // Added before the log, on the same object. If the exception escaped the message dispatch, the
    // log could miss its enter.
    ball->AddComponent<ThrowingReceiver>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    Simulate(120);
    EXPECT_EQ(ballLog->enters, 1);
    // Here log() is the fixture's record of engine messages. A local variable called log, as in
    // other tests, would hide it.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "bad hit"));
}

} // namespace
