/*
 * Checks the hook rope from its geometry up to its timed phases, and the Tweener that moves and
 * turns transforms. RopePointsMaker lays out a shrinking spiral of CPoint values, and Rope puts
 * such a curve on a LineRenderer, lets it grow, straightens it and then holds a taut two-point
 * line until it is released. The Rope and Tweener tests run on fixed frames of 0.02 s, so the
 * times in them translate directly into numbers of steps.
 */
#include "game/characters/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "game/camera/CameraInstance.h"
#include "game/characters/CPoint.h"
#include "game/characters/RopePointsMaker.h"
#include "game/characters/Tweener.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Tweener;
using RopeNamespace::CPoint;
using RopeNamespace::Rope;
using RopeNamespace::RopePointsMaker;
using RopeNamespace::State;

// A point has radius r, angle phi and depth z, so a quarter turn puts the whole radius on y.
// decreaseR takes a fraction, not a length: 2 less a quarter of itself is 1.5. A negative radius
// is stored as 0.
TEST(CPointTest, CylinderCoordinatesAndShrinking) {
    CPoint p(2.0f, static_cast<float>(M_PI) / 2.0f, 3.0f);
    EXPECT_NEAR(p.ToVector3().x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.ToVector3().y, 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.ToVector3().z, 3.0f);
    const CPoint q = p.decreaseR(0.25f);
    EXPECT_FLOAT_EQ(q.r, 1.5f);
    EXPECT_FLOAT_EQ(q.phi, p.phi);
    EXPECT_FLOAT_EQ(q.z, 3.0f);
    p.SetR(-1.0f);
    EXPECT_EQ(p.r, 0.0f);
}

TEST(RopePointsMakerTest, TheSpiralCoversTwentyMetresThenRunsStraight) {
    struct Case {
        float distance;
        size_t points;
    };
    // There is one spiral point per 0.1 m for at most 20 m, plus the start and the end: 5 m gives
    // 50 + 2, 20 m gives 200 + 2. At 35 m the count is still 202, because one straight segment
    // covers the last 15 m. At 20 m the last two points coincide.
    for (const Case c : {Case{35.0f, 202}, Case{5.0f, 52}, Case{20.0f, 202}}) {
        RopePointsMaker maker(0.6283185f, 0.1f, 20.0f, 0.1f);
        const auto& points = maker.CreateCurve(c.distance);
        ASSERT_EQ(points.size(), c.points) << c.distance;
        EXPECT_EQ(points.front(), Vector3::zero);
        EXPECT_EQ(points.back(), Vector3(0, 0, c.distance));
        // The radius shrinks from about k * L at the hand to nothing at the spiral's end.
        const float spiral = std::min(c.distance, 20.0f);
        EXPECT_NEAR(maker[1].r, std::tan(0.1f / 20.0f) * (spiral - 0.1f), 1e-5f);
        EXPECT_NEAR(maker[maker.size() - 2].r, 0.0f, 1e-4f);
        EXPECT_NEAR(maker[maker.size() - 2].z, spiral, 1e-3f);
        // Straightening keeps the points and lays them on the axis at the end.
        const auto straight = maker.straighteningPoints(1.0f);
        ASSERT_EQ(straight.size(), points.size());
        EXPECT_NEAR(straight[1].x, 0.0f, 1e-7f);
        EXPECT_NEAR(straight[1].z, points[1].z, 1e-7f);
    }
}

// The line uses local space, so its positions are measured from the hand: a target at (0, 1, 35)
// lies at z = 35. The closing Step gives the rope a first frame with its hook placeholder already
// set.
class RopeTest : public testing_support::SceneFixture {
protected:
    RopeTest() : SceneFixture(Frames(0.02f)) {
        hand = Create("Hand");
        hand->transform()->SetPosition(Vector3(0, 1, 0));
        GameObject* object = Create("Rope");
        line = object->AddComponent<engine::LineRenderer>();
        line->SetUseWorldSpace(false);
        material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
        line->SetSharedMaterial(material);
        rope = object->AddComponent<Rope>();
        rope->HookPlaceholder = hand->transform();
        Step();
    }

    GameObject* hand = nullptr;
    engine::LineRenderer* line = nullptr;
    std::shared_ptr<engine::Material> material;
    Rope* rope = nullptr;
};

TEST_F(RopeTest, AShotGrowsStraightensAndIsTautAfterBothPhases) {
    const Vector3 point(0, 1, 35);
    rope->ShootTarget(point, 0.5f, 0.5f, false);
    EXPECT_EQ(rope->state, State::increasing);
    EXPECT_TRUE(rope->RopeEnabled());
    // The whole curve is there from the start; the growth shows in the material's _Progress, which
    // is about 0.26 / 0.5 halfway through the first phase.
    EXPECT_EQ(line->positionCount(), 202);
    RunFor(0.26f);
    EXPECT_EQ(rope->state, State::increasing);
    EXPECT_NEAR(material->GetFloat("_Progress"), 0.5f, 0.05f);
    RunFor(0.5f);
    EXPECT_EQ(rope->state, State::straightening);
    RunFor(0.3f);
    // Despite its name, this state also holds the taut rope: it goes on following the hand, here
    // 35 - 5 = 30, until Decrease() is called.
    EXPECT_EQ(rope->state, State::decreasing);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3::zero);
    EXPECT_NEAR(line->GetPosition(1).z, 35.0f, 1e-3f);
    // The taut rope follows the hand.
    hand->transform()->SetPosition(Vector3(0, 1, 5));
    Step();
    EXPECT_NEAR(line->GetPosition(1).z, 30.0f, 1e-3f);
    rope->Decrease();
    RunFor(0.12f);
    EXPECT_EQ(rope->state, State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

// The hand is at height 1, so the target is 0.8 m away and the call must leave the rope's state
// untouched.
TEST_F(RopeTest, ATargetWithinAMetreIsNotShot) {
    rope->ShootTarget(Vector3(0, 1, 0.8f), 0.5f, 0.5f, false);
    EXPECT_EQ(rope->state, State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeTest, AMissVanishesRightAfterStraighteningAndStaysFinite) {
    const float infinite = std::numeric_limits<float>::infinity();
    // The second argument is the distance. An infinite one has to be limited before the curve is
    // built, or the end point would not be finite.
    rope->ShootFail(Vector3::up, infinite, 0.5f, 0.5f, false);
    EXPECT_TRUE(rope->failShoot);
    for (const Vector3& p : line->GetPositions()) {
        EXPECT_TRUE(std::isfinite(p.z));
    }
    RunFor(0.98f);
    EXPECT_TRUE(rope->RopeEnabled());
    // This reaches 1.06 s, just past the two phases of 0.5 s. A hit would now be held taut, but a
    // miss goes away without a call to Decrease().
    RunFor(0.08f);
    EXPECT_EQ(rope->state, State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeTest, AMovingTargetIsFollowedWithItsOffset) {
    GameObject* box = Create("Box");
    box->transform()->SetPosition(Vector3(0, 1, 10));
    rope->ShootMovingTarget(box->transform(), Vector3(0, 0, -1), 0.1f, 0.1f, false);
    RunFor(0.3f);
    ASSERT_EQ(rope->state, State::decreasing);
    box->transform()->SetPosition(Vector3(0, 1, 20));
    Step();
    // The end is worked out anew from the box's current position: 20 - 1 = 19, where the shot
    // itself was aimed at 9.
    EXPECT_NEAR(line->GetPosition(1).z, 19.0f, 1e-3f);
}

class TweenerTest : public testing_support::SceneFixture {
protected:
    TweenerTest() : SceneFixture(Frames(0.02f)) {}
};

TEST_F(TweenerTest, AMoveLandsAndCallsBackInItsTenthStep) {
    Tweener* tweener = Tweener::Instance();
    ASSERT_NE(tweener, nullptr);
    EXPECT_EQ(tweener->transform()->parent(),
              Game::Character::Utils::CameraInstance::GetCameraRoot()->transform());
    EXPECT_EQ(Tweener::Instance(), tweener);
    GameObject* moved = Create("Moved");
    int calls = 0;
    int callStep = 0;
    int steps = 0;
    // The callback captures locals by reference, so the tween has to finish before the test
    // returns. As steps is raised after Step() comes back, it is still 9 during the tenth step,
    // hence the + 1.
    tweener->MoveTo(moved->transform(), Vector3(0, 2, 0), 0.2f, [&] {
        ++calls;
        callStep = steps + 1;
    });
    // A tween of no length lands and calls back in its first step.
    GameObject* turned = Create("Turned");
    bool turnedDone = false;
    const auto rotation = engine::Quaternion::Euler(0, 90, 0);
    tweener->RotateTo(turned->transform(), rotation, 0.0f, [&] { turnedDone = true; });
    for (; steps < 9; ++steps) {
        Step();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(turnedDone);
    EXPECT_LT(moved->transform()->position().y, 2.0f);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callStep, 10);
    EXPECT_EQ(moved->transform()->position(), Vector3(0, 2, 0));
    EXPECT_NEAR(turned->transform()->rotation().eulerAngles().y, 90.0f, 1e-3f);
    // Further steps would repeat the callback if the finished tween were still in the list.
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tweener->tweens.empty());
}

} // namespace
