/*
 * Drives small scene components through a simulated world and compares the resulting transforms,
 * log entries and gizmo data with values worked out by hand. Time-based components are checked by
 * running the scene for a set time, the transform copier and the gizmos by calling them directly.
 * The arm solver has its own fixture, built on the common one, which assembles a body, a two-bone
 * arm and a target before each test. Its tests place the target, step the scene and then measure
 * angles and distances.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ColliderValueGizmo.h"
#include "game/core/DrawAllBoxColliders.h"
#include "game/core/RealFixedJoint.h"
#include "game/core/SkyboxRotate.h"
#include "game/core/TransformTweaker.h"
#include "game/core/TurnOffIn10sec.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;
using engine::Transform;
using engine::Vector3;

class SceneHelpersTest : public testing_support::SceneFixture {
protected:
    // Creates a new object for the component and returns the component; the object itself is
    // reached through gameObject().
    template <class T> T* Make(const std::string& name) { return Create(name)->AddComponent<T>(); }
};

TEST_F(SceneHelpersTest, TheSkyTurnsWithGameTime) {
    auto sky = std::make_shared<engine::Material>(nullptr);
    RenderSettings::SetSkybox(sky);
    Make<SkyboxRotate>("Sky");
    RunFor(10.0f);
    // 3.5 after 10 s means 0.35 per second. The tolerance of 0.02 allows for about 0.06 s of
    // difference in the stepped time.
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 3.5f, 0.02f);
}

// ---------------------------------------------------------------- small components

TEST_F(SceneHelpersTest, TurnOffIn10secTurnsOffAfterFiveSecondsAndRestartsWhenEnabled) {
    GameObject* banner = Create("Banner");
    banner->AddComponent<TurnOffIn10sec>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // 4.9 s and then 5.1 s bracket the switch-off time.
        RunFor(4.9f);
        EXPECT_TRUE(banner->activeSelf());
        RunFor(0.2f);
        EXPECT_FALSE(banner->activeSelf());
        // Time spent switched off must not count: after it, the second round again expects the
        // full five seconds.
        RunFor(3.0f);
        banner->SetActive(true);
    }
}

TEST_F(SceneHelpersTest, TransformTweakerReportsMissingSettings) {
    auto* tweaker = Make<TransformTweaker>("Tweaker");
    tweaker->Tweak();
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Not set target transform or changable transform"));
    // With both transforms set the first complaint no longer applies, and Tweak gets as far as
    // finding that no copy option is chosen.
    tweaker->TargetTransform = Create("A")->transform();
    tweaker->ChangeableTransform = Create("B")->transform();
    tweaker->Tweak();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "At least one option should be selected in 'what to copy'"));
}

TEST_F(SceneHelpersTest, TransformTweakerCopiesMatchingChildrenWithinItsBudget) {
    // target: T { x { y }, z }  changeable: C { x { y }, z, w }
    auto tree = [this](const std::string& root, std::vector<std::string> children) {
        Transform* r = Create(root)->transform();
        for (const auto& name : children) {
            Create(name)->transform()->SetParent(r);
        }
        return r;
    };
    Transform* target = tree("T", {"x", "z"});
    Transform* changeable = tree("C", {"x", "z", "w"});
    Create("y")->transform()->SetParent(target->Find("x"));
    Create("y")->transform()->SetParent(changeable->Find("x"));
    // Gives the target's transforms different x values: T gets 1, x gets 2, z gets 3 and x/y gets
    // 4. A value copied from the wrong transform would show at once.
    int i = 1;
    for (Transform* t : {target, target->Find("x"), target->Find("z"), target->Find("x/y")}) {
        t->SetLocalPosition(Vector3(static_cast<float>(i++), 0, 0));
    }
    auto* tweaker = Make<TransformTweaker>("Tweaker");
    tweaker->TargetTransform = target;
    tweaker->ChangeableTransform = changeable;
    tweaker->copyPosition = true;
    tweaker->copyLocalValue = true;
    tweaker->recursive = true;
    tweaker->howDeep = 1; // the root and one more transform have their children visited

    tweaker->Tweak();

    EXPECT_EQ(changeable->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(changeable->Find("x")->localPosition(), Vector3(2, 0, 0));
    // Reached because x is the one further transform whose children are visited within the budget.
    EXPECT_EQ(changeable->Find("x/y")->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(changeable->Find("z")->localPosition(), Vector3(3, 0, 0));
    // The target has no child named w, so this one keeps its position.
    EXPECT_EQ(changeable->Find("w")->localPosition(), Vector3::zero);

    // With a budget of 0 the visit ends after the root's own children. The y below x is not
    // reached and keeps the zero set on the next line.
    tweaker->howDeep = 0;
    changeable->Find("x/y")->SetLocalPosition(Vector3::zero);
    tweaker->Tweak();
    EXPECT_EQ(changeable->Find("x/y")->localPosition(), Vector3::zero);
    EXPECT_EQ(tweaker->counterDepth, 1);
}

// ---------------------------------------------------------------- arm solver

class RealFixedJointTest : public SceneHelpersTest {
protected:
    // Builds a straight arm along y with its shoulder at the origin, the forearm at height 1 and
    // the hand at height 2, so both bones have length 1. The construction scope stays open until
    // the constructor ends, so the joint's links and offsets are all set inside it.
    RealFixedJointTest() {
        body = Create("Body")->transform();
        shoulder = Create("UpperArm")->transform();
        shoulder->SetParent(body);
        forearm = Create("Forearm")->transform();
        forearm->SetParent(shoulder);
        forearm->SetLocalPosition(Vector3(0, 1, 0));
        Transform* hand = Create("Hand")->transform();
        hand->SetParent(forearm);
        hand->SetLocalPosition(Vector3(0, 1, 0));
        target = Create("Target")->transform();
        engine::World::ConstructionScope scope(world());
        joint = shoulder->gameObject()->AddComponent<RealFixedJoint>();
        joint->Forearm = forearm;
        joint->Hand = hand;
        joint->Target = target;
        joint->RooTransform = body;
        joint->OfsetRotation = joint->ForearmOfsetRotation = joint->HandOfsetRotation =
            Vector3::zero;
        joint->Transition = 1.0f;
    }
    static float Angle(const Vector3& a, const Vector3& b) { return Vector3::Angle(a, b); }

    Transform* body = nullptr;
    Transform* shoulder = nullptr;
    Transform* forearm = nullptr;
    Transform* target = nullptr;
    RealFixedJoint* joint = nullptr;
};

TEST_F(RealFixedJointTest, ATargetBeyondReachGetsANearlyStraightArmPointingAtIt) {
    target->SetPosition(Vector3(0, 0, 10));
    Step();
    EXPECT_FLOAT_EQ(joint->armLength, 2.0f);
    const Vector3 s = shoulder->position();
    const Vector3 e = forearm->position();
    const Vector3 h = joint->Hand->position();
    // Reach is armLength - 0.1: the shoulder opens by the triangle's angle, the forearm aims.
    const float expected = std::acos((1.9f * 1.9f) / (2.0f * 1.9f)) * engine::Mathf::Rad2Deg;
    // By the law of cosines, with bones of length 1 and a third side of 1.9, the angle is
    // acos(0.95), about 18.2 degrees. The target is 10 away, so the reach of 1.9 is used and not
    // the real distance.
    EXPECT_NEAR(Angle(e - s, target->position() - s), expected, 0.1f);
    EXPECT_NEAR(Angle(h - e, target->position() - e), 0.0f, 0.1f);
    // The solver may turn the bones but must not stretch them.
    EXPECT_NEAR(Vector3::Distance(s, e), 1.0f, 1e-4f);
    EXPECT_EQ(body->rotation(), engine::Quaternion::identity);
}

TEST_F(RealFixedJointTest, NoTriangleLeavesTheBodyRootAsItWas) {
    // The offset and the turned body make a stray change visible. With everything at identity, a
    // root wrongly reset to identity would still pass.
    joint->OfsetRotation = Vector3(90, 0, 0);
    body->SetEulerAngles(Vector3(0, 30, 0));
    const engine::Quaternion before = body->rotation();
    Step();
    // At distance 0 from the shoulder the two bones and the target form no triangle, so there is
    // no angle to solve for.
    target->SetPosition(shoulder->position());
    Step();
    EXPECT_LT(engine::Quaternion::Angle(body->rotation(), before), 1e-3f);
}

// ---------------------------------------------------------------- editor drawing

TEST_F(SceneHelpersTest, DrawAllBoxCollidersListsEveryBoxBelowItWhenSwitchedOn) {
    auto* drawer = Make<DrawAllBoxColliders>("Building");
    GameObject* wall = Create("Wall");
    wall->transform()->SetParent(drawer->transform());
    wall->transform()->SetPosition(Vector3(0, 0, 5));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(4, 3, 1));
    box->SetCenter(Vector3(0, 1.5f, 0));
    // A collider of another kind on the drawer itself, which must not add to the list: the size
    // below stays 1.
    drawer->gameObject()->AddComponent<engine::SphereCollider>();

    EXPECT_TRUE(drawer->GizmoBoxes().empty());
    drawer->m_Draw = true;
    drawer->m_Color = Color::red;
    const auto boxes = drawer->GizmoBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].size, Vector3(4, 3, 1));
    // The centre stays in the wall's local space, while the wall's position is carried by the
    // placement. Together they put the box at (0, 1.5, 5).
    EXPECT_EQ(boxes[0].center, Vector3(0, 1.5f, 0));
    EXPECT_EQ(boxes[0].placement.MultiplyPoint(Vector3::zero), Vector3(0, 0, 5));
    EXPECT_EQ(boxes[0].color, Color::red);
}

TEST_F(SceneHelpersTest, ColliderValueGizmoScalesByABoxAndNotOtherwise) {
    auto* gizmo = Make<ColliderValueGizmo>("Gizmo");
    EXPECT_FALSE(gizmo->SelectedGizmo().has_value());
    gizmo->mesh = engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    GameObject* crate = Create("Crate");
    crate->transform()->SetPosition(Vector3(2, 0, 0));
    crate->transform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* box = crate->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2, 1, 3));
    gizmo->collider = box;
    const auto draw = gizmo->SelectedGizmo();
    ASSERT_TRUE(draw.has_value());
    // This is the box's own size, not its world extent: after the quarter turn about y, a
    // world-aligned size would be (3, 1, 2).
    EXPECT_EQ(draw->scale, Vector3(2, 1, 3));
    EXPECT_LT(Vector3::Distance(draw->position, Vector3(2, 0, 0)), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(draw->rotation, crate->transform()->rotation()), 1e-3f);

    // The mesh is still set, so it is the collider's type that leaves nothing to draw.
    gizmo->collider = crate->AddComponent<engine::SphereCollider>();
    EXPECT_FALSE(gizmo->SelectedGizmo().has_value());
}

} // namespace
