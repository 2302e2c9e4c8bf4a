/*
 * Hangs, drives, overloads and releases bodies on joints, and compares the resulting angle or
 * position with the value statics or free fall gives. Most scenes use a bar whose origin is its
 * pivot, so that its tip height follows directly from the joint angle. Joints without a connected
 * body hold to a fixed point in the world; the others hold to a kinematic body that gravity does
 * not move. Steps run long enough for motion to settle, except where a speed or a fall is being
 * measured.
 */
#include "engine/core/MethodTable.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector3;

class JointTest : public physics_test::PhysicsFixture {
protected:
    // A 2 m bar lying along +z from a pivot at the origin; gravity swings it down about x.
    engine::GameObject* Bar(const std::string& name = "Bar") {
        engine::GameObject* bar = Create(name);
        auto* box = bar->AddComponent<engine::BoxCollider>();
        // The collider is shifted by half its length, so the object's origin sits at one end of
        // the bar and its centre of mass lies 1 m out. That lever arm is what makes gravity turn
        // it.
        box->SetCenter(Vector3(0, 0, 1));
        box->SetSize(Vector3(0.2f, 0.2f, 2));
        // Without angular drag, the swing is slowed by the joint under test and not by the body
        // itself.
        bar->AddComponent<engine::Rigidbody>()->SetAngularDrag(0.0f);
        return bar;
    }
};

struct LimitCase {
    float min;
    float max;
    float rest; // gravity turns the bar positively about x, onto the upper limit
};

class HingeLimitTest : public JointTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimitTest, HingeHoldsWithinItsLimits) {
    const LimitCase& limits = GetParam();
    engine::GameObject* bar = Bar();
    auto* hinge = bar->AddComponent<engine::HingeJoint>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({limits.min, limits.max});
    // Both extremes start at 0, the angle of the bar as built, and are tracked over every step. A
    // brief overshoot past a limit is caught even if the bar settles correctly later.
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Simulate();
        lowest = std::min(lowest, hinge->angle());
        highest = std::max(highest, hinge->angle());
    }
    // The solver may overrun a limit slightly, so 1.5 degrees of slack is allowed on either side.
    EXPECT_GE(lowest, limits.min - 1.5f);
    EXPECT_LE(highest, limits.max + 1.5f);
    EXPECT_NEAR(hinge->angle(), limits.rest, 1.5f);
    // The pivot stays put and the bar hangs at the resting angle.
    EXPECT_LT(bar->transform()->position().magnitude(), 0.02f);
    // The tip is 2 m from the pivot: at 30 degrees it hangs at -2 * 0.5 = -1 m, at 0 degrees it
    // stays level. This checks the real pose, apart from the angle the hinge reports.
    EXPECT_NEAR(bar->transform()->TransformPoint(Vector3(0, 0, 2)).y,
                -2.0f * std::sin(limits.rest * engine::Mathf::Deg2Rad), 0.06f);
}

// The last row has its upper limit at the starting angle, so the bar must be held level from the
// first step on.
INSTANTIATE_TEST_SUITE_P(Table, HingeLimitTest,
                         testing::Values(LimitCase{-30, 30, 30}, LimitCase{0, 45, 45},
                                         LimitCase{-45, 0, 0}));

TEST_F(JointTest, HingeWithoutLimitsSwingsPastThem) {
    engine::GameObject* bar = Bar();
    auto* hinge = bar->AddComponent<engine::HingeJoint>();
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Simulate();
        widest = std::max(widest, hinge->angle());
    }
    // Straight down is 90 degrees, and the bar gets there in about 0.7 s of the 1.2 s simulated.
    // The bound of 80 lies well beyond the limits used above.
    EXPECT_GT(widest, 80.0f);
}

TEST_F(JointTest, HingeMotorAndSpringDriveTheAngle) {
    // With gravity off, the motor and the spring are what turns the bars, so the expected angles
    // need no correction for weight.
    engine::Physics::SetGravity(Vector3::zero);
    engine::GameObject* driven = Bar("Driven");
    auto* motor = driven->AddComponent<engine::HingeJoint>();
    motor->SetUseMotor(true);
    motor->SetMotor({90.0f, 1000.0f, false});
    engine::GameObject* sprung = Bar("Sprung");
    // Set 5 m to the side so that the two bars cannot collide.
    sprung->transform()->SetPosition(Vector3(5, 0, 0));
    auto* spring = sprung->AddComponent<engine::HingeJoint>();
    spring->SetUseSpring(true);
    spring->SetSpring({200.0f, 20.0f, 20.0f});
    Simulate(25);
    // 25 steps are 0.5 s, and 90 degrees per second for that long gives 45. The motor is checked
    // here because it keeps turning during the longer run below.
    EXPECT_NEAR(motor->angle(), 45.0f, 4.0f);
    EXPECT_NEAR(motor->velocity(), 90.0f, 5.0f);
    Simulate(300);
    // The spring needs the extra 300 steps for its oscillation to die down at 20 degrees.
    EXPECT_NEAR(spring->angle(), 20.0f, 1.5f);
}

TEST_F(JointTest, FixedJointCarriesABodyOnAnother) {
    engine::GameObject* holder = Box("Holder", Vector3(0, 5, 0));
    holder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* load = Box("Load", Vector3(0, 4, 0));
    load->AddComponent<engine::Rigidbody>();
    load->AddComponent<engine::FixedJoint>()->SetConnectedBody(
        holder->GetComponent<engine::Rigidbody>());
    Simulate(50);
    // Free fall over these 50 steps would be about 5 m, so staying at 4 shows that the joint
    // carries the load.
    EXPECT_NEAR(load->transform()->position().y, 4.0f, 0.02f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyRemovesTheJoint) {
    engine::GameObject* holder = Box("Holder", Vector3(0, 5, 0));
    holder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* load = Box("Load", Vector3(0, 4, 0));
    load->AddComponent<engine::Rigidbody>();
    auto* joint = load->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(holder->GetComponent<engine::Rigidbody>());
    Simulate(10);
    engine::Object::Destroy(holder);
    // Destroy takes effect with the frame, so the connection is read after it. The joint belongs
    // to the load, which still exists, so the pointer can be used here.
    Step();
    EXPECT_EQ(joint->connectedBody(), nullptr);
    Simulate(50);
    // One second of fall takes the load from 4 to about -0.9. A joint that fell back to holding
    // the load to the world would leave it at 4.
    EXPECT_LT(load->transform()->position().y, 0.0f); // falls free
}

class BreakListener : public engine::Component {
public:
    // A negative value means that no break has been reported yet.
    float force = -1.0f;
    static void RegisterMethods(engine::MethodTable& table) {
        // The message is found by its registered name, not through a virtual override, so the
        // receiver does not run without this entry.
        table.Add("OnJointBreak", &BreakListener::OnJointBreak);
    }
    void OnJointBreak(float breakForce) { force = breakForce; }
};

TEST_F(JointTest, OverloadedJointBreaks) {
    engine::GameObject* load = Box("Load", Vector3(0, 4, 0));
    load->AddComponent<engine::Rigidbody>()->SetMass(100.0f);
    auto* listener = load->AddComponent<BreakListener>();
    auto* joint = load->AddComponent<engine::FixedJoint>();
    joint->SetBreakForce(50.0f); // the load weighs about 981 N
    Simulate(5);
    Step();
    // The message carries the joint's break limit of 50, not the roughly 981 N that broke it.
    EXPECT_FLOAT_EQ(listener->force, 50.0f);
    // The broken joint is gone from the object once the frame has run.
    EXPECT_EQ(load->GetComponent<engine::FixedJoint>(), nullptr);
    Simulate(30);
    EXPECT_LT(load->transform()->position().y, 3.0f);
}

TEST_F(JointTest, CharacterJointLimitsTheSwing) {
    engine::GameObject* bar = Bar();
    auto* joint = bar->AddComponent<engine::CharacterJoint>();
    joint->SetAxis(Vector3::forward);    // twist about the bar
    joint->SetSwingAxis(Vector3::right); // gravity swings it about x
    // Swinging about the bar's sideways axis is stopped at 25 degrees, which puts the tip at -2 *
    // sin(25), about -0.85 m. Without the limit it would swing on down towards -2.
    joint->SetSwing1Limit({25.0f});
    Simulate(200);
    float tip = bar->transform()->TransformPoint(Vector3(0, 0, 2)).y;
    EXPECT_NEAR(tip, -2.0f * std::sin(25.0f * engine::Mathf::Deg2Rad), 0.1f);
}

TEST_F(JointTest, SpringJointHangsAtItsStretch) {
    engine::GameObject* load = Ball("Load", Vector3(0, 0, 0), 0.2f, 1.0f);
    auto* spring = load->AddComponent<engine::SpringJoint>();
    spring->SetSpring(100.0f);
    spring->SetDamper(5.0f);
    // Drag and the spring's damper both take energy out, so after 400 steps, or 8 s, the load
    // hangs still instead of bobbing about its rest height.
    load->GetComponent<engine::Rigidbody>()->SetDrag(1.0f);
    Simulate(400);
    // Held by 100 N/m: m g / k below the anchor.
    EXPECT_NEAR(load->transform()->position().y, -9.81f / 100.0f, 0.01f);
}

} // namespace
