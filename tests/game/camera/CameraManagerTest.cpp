/*
 * Drives CameraManager through mode switches, pose blends and target changes, and checks the few
 * queries built on them. The recording modes append each call they receive to the shared calls
 * list, so the order of a switch can be compared as a whole. They also place the camera at fixed
 * poses 10 units apart, which lets its x position show how far a blend has come. Most tests start
 * with Build, after which the first mode is already current without a step.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/math/Mathf.h"
#include "game/camera/CameraInstance.h"

#include <cmath>
#include <stdexcept>

namespace CameraTest {

namespace {

using Strings = std::vector<std::string>;

class CameraManagerTest : public CameraRigFixture {};

TEST_F(CameraManagerTest, SwitchCallsTheModeInOrderAndNothingForTheCurrentMode) {
    Build();
    // The entry activate comes from OnEnable, so it marks the moment when the mode's object is
    // switched on. No OnDeactivate appears because no mode was current before.
    EXPECT_EQ(calls, (Strings{"SetCameraTarget", "Init", "activate", "OnActivate", "Reset"}));
    EXPECT_EQ(manager->GetCurrentCameraMode(), first);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(first->Target.get(), target->transform());

    // The list is emptied so that a call made for the mode already current would be seen.
    calls.clear();
    EXPECT_EQ(manager->SetMode(first, false), first);
    EXPECT_TRUE(calls.empty());

    // The manager looks the mode up by the type that it reports, and true selects the fast
    // transition.
    EXPECT_EQ(manager->SetMode(Modes::Type::Fly, true), second);
    EXPECT_EQ(calls, (Strings{"OnDeactivate", "SetCameraTarget", "Init", "activate", "OnActivate",
                              "Reset"}));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(manager->TransitionSpeed(), manager->FastTransitionSpeed);
}

// The first activation has no earlier pose to blend from, so the camera is simply placed.
TEST_F(CameraManagerTest, FirstActivationDoesNotBlendALaterSwitchEndsInTime) {
    Build();
    EXPECT_FALSE(manager->InTransition());
    Step();
    EXPECT_EQ(camera->transform()->position(), engine::Vector3(0, 0, 0));

    int finished = 0;
    manager->RegisterTransitionCallback([&finished] { ++finished; });
    manager->SetMode(second, false);
    ASSERT_TRUE(manager->InTransition());
    const float frame = world().settings().frameTime;
    // The frames that fit into the longest allowed time, rounded up, and one more for the frame
    // that notices the end. A limit of 1 s with frames of 0.02 s would give 51.
    const int limit = static_cast<int>(std::ceil(manager->NormalTransitionTimeMax / frame)) + 1;
    int frames = 0;
    float halfway = 0.0f;
    // The 10 extra frames let a blend that never ends fail the check below instead of hanging the
    // test.
    while (manager->InTransition() && frames < limit + 10) {
        Step();
        ++frames;
        if (frames == limit / 3) {
            halfway = camera->transform()->position().x;
        }
    }
    EXPECT_LE(frames, limit);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 10.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_LT((camera->transform()->position() - engine::Vector3(10, 0, 0)).magnitude(), 0.05f);
    Step(5);
    // Further frames must not report the same transition again.
    EXPECT_EQ(finished, 1);
}

TEST_F(CameraManagerTest, NoModeRunsNothingAndTheNextSwitchBlendsFromThePoseLeft) {
    Build();
    Step();
    const engine::Vector3 left = camera->transform()->position();
    manager->SetMode(nullptr, false);
    EXPECT_EQ(manager->GetCurrentCameraMode(), nullptr);
    EXPECT_TRUE(manager->InTransition()) << "the pose of the mode left is kept";
    // The flag is cleared as a marker: an input poll would set it again.
    inputs->IsValid = false;
    Step();
    EXPECT_FALSE(inputs->IsValid); // no mode: no input poll
    EXPECT_EQ(camera->transform()->position(), left) << "nothing places the camera";
    manager->SetMode(second, false);
    EXPECT_TRUE(manager->InTransition());
    Step();
    const engine::Vector3 now = camera->transform()->position();
    EXPECT_NE(now, engine::Vector3(10, 0, 0)) << "blending, not jumped";
    // The blend must start from the pose left behind, so after one frame the camera has covered
    // less than the full 10 units.
    EXPECT_LT((now - left).magnitude(), (engine::Vector3(10, 0, 0) - left).magnitude());
}

TEST_F(CameraManagerTest, MissingModeTypeNamesTheMember) {
    Build();
    try {
        manager->SetMode(Modes::Type::Shark, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // The whole text is compared, so any change to the manager's message has to be made here
        // too.
        EXPECT_STREQ(error.what(), "Camera Manager not contains moode for 'Shark' mode type.");
    }
    // The failed lookup must leave the current mode in place.
    EXPECT_EQ(manager->GetCurrentCameraMode(), first);
}

TEST_F(CameraManagerTest, FrustumTestAllowsHalfTheBox) {
    Build();
    // The points below are worked out for a camera at the origin that looks along z.
    camera->transform()->SetPositionAndRotation(engine::Vector3::zero,
                                                engine::Quaternion::identity);
    const float half = camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad;
    // A point on the upper frustum plane at depth 10, and the unit normal of that plane pointing
    // out of view. For a field of view of 60 degrees, half is 30 degrees, edge lies at y = 5.77
    // and outward is (0, 0.866, -0.5).
    const engine::Vector3 edge(0, 10 * std::tan(half), 10);
    const engine::Vector3 outward(0, std::cos(half), -std::sin(half));
    EXPECT_TRUE(manager->IsInCameraFrustrum(engine::Vector3(0, 0, 10)));
    // The centre is slightly outside, but part of the box around it still reaches into view.
    EXPECT_TRUE(manager->IsInCameraFrustrum(edge + outward * 0.04f));
    EXPECT_FALSE(manager->IsInCameraFrustrum(edge + outward * 1.0f));
}

TEST_F(CameraManagerTest, TargetHeadIsRaisedByTheHeadOffsetOrByCrouchHeight) {
    Build();
    Step();
    const engine::Vector3 base = target->transform()->position();
    // The 1.6 is the head offset of the default collision configuration.
    EXPECT_FLOAT_EQ(first->GetTargetHeadPos().y, base.y + 1.6f);
    Game::Character::Input::Input& crouch =
        inputs
            ->GetInputArray()[static_cast<std::size_t>(Game::Character::Input::InputType::Crouch)];
    crouch.Valid = true;
    crouch.Value = true;
    // The crouch height of 1.2 replaces the head offset and is not added to it.
    EXPECT_EQ(first->GetTargetHeadPos(), base + engine::Vector3(0, 1.2f, 0));
}

TEST_F(CameraManagerTest, SetCameraTargetReachesTheCurrentMode) {
    Build();
    engine::GameObject* other = Create("Car");
    manager->SetCameraTarget(other->transform());
    EXPECT_EQ(first->Target.get(), other->transform());
    // The manager also keeps the new target and hands it to a mode that is activated later.
    manager->SetMode(second, false);
    EXPECT_EQ(second->Target.get(), other->transform());
}

TEST_F(CameraManagerTest, EmptyTargetGetsADummy) {
    // With no ConstructionScope the manager starts inside AddComponent, before a target could be
    // assigned.
    auto* lone = Create("Rig")->AddComponent<CameraManager>();
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "Empty CameraTarget! Creating dummy one..."));
    ASSERT_TRUE(lone->CameraTarget);
    EXPECT_EQ(lone->CameraTarget->gameObject()->name(), "DummyTarget");
    EXPECT_EQ(lone->GetCurrentCameraMode(), nullptr);
}

TEST_F(CameraManagerTest, CameraInstanceFindsOrMakesTheRoot) {
    using Game::Character::Utils::CameraInstance;
    Build();
    EXPECT_EQ(CameraInstance::GetCameraRoot(), rig);
    auto* made = CameraInstance::CreateInstance<RecordingMode>("Extra");
    // An existing component of the type wins over the name, so no object called Extra is needed.
    EXPECT_EQ(made, first); // the first one found under the root
    // Build was called without configurations, so nothing of this type exists yet and a new object
    // is made under the rig. The repeated call then finds it.
    auto* ring = CameraInstance::CreateInstance<TestConfig>("Configs");
    EXPECT_EQ(ring->gameObject()->transform()->parent(), rig->transform());
    EXPECT_EQ(CameraInstance::CreateInstance<TestConfig>("Configs"), ring);
    // This destroys the rig's children too, so the fixture's pointers to them must not be used
    // afterwards.
    engine::Object::DestroyImmediate(rig);
    engine::GameObject* fresh = CameraInstance::GetCameraRoot();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "GameCamera");
}

} // namespace

} // namespace CameraTest
