// The camera modes beyond the third-person one, on a rig like the game's.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadCameraMode.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/FPSCameraMode.h"
#include "game/camera/FPSConfig.h"
#include "game/camera/FlyCameraMode.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/LookAtCameraMode.h"
#include "game/camera/LookAtConfig.h"
#include "game/camera/OrbitCameraMode.h"
#include "game/camera/OrbitConfig.h"
#include "game/camera/RPGCameraMode.h"
#include "game/camera/RPGConfig.h"
#include "game/camera/RTSCameraMode.h"
#include "game/camera/RTSConfig.h"
#include "game/camera/SharkCameraMode.h"
#include "game/camera/SharkConfig.h"
#include "game/camera/ShopCameraMode.h"
#include "game/camera/VehicleCameraMode.h"
#include "game/input/InputManager.h"
#include "game/input/ThirdPersonInput.h"
#include "game/vehicles/DrivableAircraft.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using engine::CrossPlatformInputManager;
using engine::Mathf;
using engine::Vector3;
using Game::Character::CameraManager;
namespace Modes = Game::Character::Modes;
namespace Configs = Game::Character::Config;

constexpr float Pi = std::numbers::pi_v<float>;

// The using declarations lift protected state into public view, so tests can follow the smoothing
// from frame to frame instead of guessing it from the camera's position.
class OpenVehicle : public Modes::VehicleCameraMode {
public:
    using VehicleCameraMode::autoCameraVelocityTurn;
    using VehicleCameraMode::autoRotSpeed;
    using VehicleCameraMode::collisionDistance;
    using VehicleCameraMode::targetDistance;
    using VehicleCameraMode::targetVelocity;
};

// A rig like the game's with one mode, its target at the origin facing +z, and the named
// axes the modes and the preset read.
class CameraModesTest : public testing_support::SceneFixture {
protected:
    // The frame time is kept in a member because Drive needs it to turn seconds into frames and
    // speed into metres per frame; it must be the same value the world steps with.
    explicit CameraModesTest(float frameTime = 0.02f)
        : SceneFixture(Frames(frameTime, frameTime)), frame(frameTime) {
        for (const char* name : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}) {
            auto axis = std::make_shared<CrossPlatformInputManager::VirtualAxis>(name, false);
            CrossPlatformInputManager::RegisterVirtualAxis(axis);
            axes.push_back(axis);
        }
    }
    // The registry of axes is global, so the names have to be given back before another fixture
    // registers them.
    ~CameraModesTest() override {
        for (const auto& axis : axes) {
            axis->Remove();
        }
    }

    // addMode puts the mode (and its configuration) on the object given.
    template <class M> M* Build(const std::function<M*(engine::GameObject*)>& addMode) {
        engine::World::ConstructionScope scope(world());
        target = Create("Target");
        engine::GameObject* rig = Create("GameCamera");
        const auto child = [&](const char* name) {
            engine::GameObject* object = Create(name);
            object->transform()->SetParent(rig->transform());
            return object;
        };
        engine::GameObject* collisionObject = child("CameraCollision");
        collisionObject->AddComponent<Game::Character::Collision::CameraCollision>();
        collisionObject->AddComponent<Configs::CollisionConfig>();
        engine::GameObject* view = child("CameraManager");
        camera = view->AddComponent<engine::Camera>();
        manager = view->AddComponent<CameraManager>();
        manager->VelixCamera = camera;
        manager->CameraTarget = target->transform();
        M* mode = addMode(child("Mode"));
        manager->ActivateModeOnStart = mode;
        engine::GameObject* input = child("CameraInput");
        input->AddComponent<Game::Character::Input::InputManager>();
        input->AddComponent<Game::Character::Input::ThirdPersonInput>();
        return mode;
    }

    // For modes with a configuration: C goes on first, so it is already on the object when M is
    // added.
    template <class M, class C> M* BuildWith() {
        return Build<M>([](engine::GameObject* object) {
            object->AddComponent<C>();
            return object->AddComponent<M>();
        });
    }

    // Moves the target by velocity for the given time, one step a frame.
    void Drive(const Vector3& velocity, float seconds) {
        // Rounded and not cut: 3 / 0.02 may come out just below 150. A time of one frame gives
        // exactly one step.
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            // The target moves before the Step, so the camera works with the new position in the
            // same frame.
            target->transform()->SetPosition(target->transform()->position() + velocity * frame);
            Step();
        }
    }
    // Radians: 0 along +z, π/2 along +x. Looking along −z it may read as π or −π.
    [[nodiscard]] float Heading() const {
        const Vector3 forward = camera->transform()->forward();
        return std::atan2(forward.x, forward.z);
    }

    float frame;
    std::vector<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axes;
    engine::GameObject* target = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraModesTest, VehicleCameraStandsFurtherBackTheFasterTheTargetGoes) {
    struct Case {
        float speed; // m/s
        float distance;
    };
    // 2 m × (1 + 0.03 × speed), at most twice the distance.
    for (const Case c : {Case{0.0f, 2.0f}, Case{20.0f, 3.2f}, Case{40.0f, 4.0f}}) {
        BuildWith<OpenVehicle, Configs::CarConfig>();
        Drive(Vector3::forward * c.speed, 3.0f);
        // At 20 m/s the distance is 2 × 1.6 = 3.2 m. At 40 m/s the formula would give 4.4 m, so
        // the limit of 4 m takes over. The check on z below makes sure that the camera is behind
        // and not ahead.
        EXPECT_NEAR(
            Vector3::Distance(camera->transform()->position(), target->transform()->position()),
            c.distance, 0.02f)
            << c.speed << " m/s";
        EXPECT_LT(camera->transform()->position().z, target->transform()->position().z);
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(CameraModesTest, VehicleCameraMeasuresTheTargetsSpeedWithADeadZoneToo) {
    auto* mode = BuildWith<OpenVehicle, Configs::CarConfig>();
    mode->GetComponent<Configs::CarConfig>()->SetVector2("Default", "DeadZone",
                                                         engine::Vector2(1.0f, 2.0f));
    // Covers 30 m, far more than the 2 m of the dead zone, so the measured speed has to match the
    // motion although the follow point has some play.
    Drive(Vector3::forward * 10.0f, 3.0f);
    EXPECT_NEAR(mode->targetVelocity.magnitude(), 10.0f, 1e-2f);
}

TEST_F(CameraModesTest, VehicleCameraTurnsTowardTheMotionAboveTheSpeedAndKeepsItDownToATenth) {
    auto* mode = BuildWith<OpenVehicle, Configs::CarConfig>();
    // A lower ceiling than the 180 degrees per second, so that the speed reaches it while the
    // camera is still far from the goal.
    auto* config = mode->GetComponent<Configs::CarConfig>();
    config->SetFloat("Default", "AutoTurnMaxSpeed", 20.0f);
    // Turns km/h into m/s: the 25 km/h used below are about 6.9 m/s.
    const float kmh = 1.0f / 3.6f;
    const Vector3 sideways = Vector3::right * (25.0f * kmh);
    Drive(sideways, 1.0f);
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f) << "straight behind for the first second";

    // One sample of the turn speed per frame, to follow how it grows.
    std::vector<float> speeds;
    for (int i = 0; i < 100; ++i) {
        Drive(sideways, frame);
        speeds.push_back(mode->autoRotSpeed);
    }
    std::size_t first = 0;
    // Skips the samples up to the starting speed of 5; the small margin keeps rounding from ending
    // the search too early.
    while (first < speeds.size() && speeds[first] <= 5.0f + 1e-4f) {
        ++first;
    }
    ASSERT_LT(first + 5, speeds.size()) << "the turn toward the motion started";
    for (std::size_t i = first; i < first + 5; ++i) {
        // The turn speed grows by a tenth per frame. From 5 it goes 5.5, 6.05, 6.66, 7.32, 8.05,
        // so the five ratios stay well below the ceiling of 20, where growth would be cut off.
        // That ceiling is reached about fifteen frames after the start, long before the 100
        // samples end.
        EXPECT_NEAR(speeds[i] / speeds[i - 1], 1.1f, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(speeds.back(), 20.0f);
    Drive(sideways, 10.0f);
    EXPECT_NEAR(Heading(), Pi / 2.0f, 0.01f);

    // 3 km/h is above a tenth of the 20 km/h: it keeps following, now backward.
    Drive(Vector3::back * (3.0f * kmh), 15.0f);
    EXPECT_TRUE(mode->autoCameraVelocityTurn);
    // The absolute value is compared because a camera looking along −z may read as π or as −π.
    EXPECT_NEAR(std::fabs(Heading()), Pi, 0.01f);
    // Below 2 km/h it lets go and keeps its heading.
    Drive(Vector3::right * (1.5f * kmh), 5.0f);
    EXPECT_FALSE(mode->autoCameraVelocityTurn);
    // The target now moves along +x, yet the heading is still the backward one, so the slow motion
    // no longer steers the camera.
    EXPECT_NEAR(std::fabs(Heading()), Pi, 0.01f);
}

TEST_F(CameraModesTest, VehicleCameraClosesOnAWallSlowlyAndReturnsFast) {
    auto* mode = BuildWith<OpenVehicle, Configs::CarConfig>();
    // Lets the distance settle at its full 2 m, the value both halves of the test start from or
    // return to.
    RunFor(2.0f);
    ASSERT_NEAR(mode->targetDistance, 2.0f, 1e-3f);
    auto* wall = Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->SetSize(Vector3(10.0f, 6.0f, 0.2f));
    // The wall is 0.2 m thick, so with its centre at -1.1 the near face is at z = -1.
    wall->transform()->SetPosition(Vector3(0.0f, 0.0f, -1.1f)); // its face 1 m behind
    // Gives the new collider time to be noticed, so that the frames measured below all close on
    // the wall.
    Step(2);
    for (int i = 0; i < 5; ++i) {
        const float before = mode->targetDistance;
        Step();
        const float free = mode->collisionDistance;
        ASSERT_LT(free, 1.0f);
        // A frame closes 5 % of the gap to the free distance. With 0.9 m free and the camera at 2
        // m, the gap of 1.1 m shrinks to 1.045 m. The free distance is read after the Step,
        // because it is the one that Step worked with.
        EXPECT_NEAR(mode->targetDistance - free, 0.95f * (before - free), 1e-4f);
    }
    engine::Object::DestroyImmediate(wall->gameObject());
    Step(2);
    for (int i = 0; i < 3; ++i) {
        const float before = mode->targetDistance;
        Step();
        // Once the wall is gone a frame makes up 40 % of what is missing: a gap of 0.2 m becomes
        // 0.12 m. This is eight times the share used for closing in.
        EXPECT_NEAR(2.0f - mode->targetDistance, 0.6f * (2.0f - before), 1e-4f);
    }
}

TEST_F(CameraModesTest, FlyCameraInAircraftHoldsTheCameraPointWithAHeightLag) {
    auto* mode = BuildWith<Modes::FlyCameraMode, Configs::FlyConfig>();
    engine::Transform* point = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* body = Create("Body");
        // Passing false keeps the local placement, so the body sits exactly on the target and
        // moves with it.
        body->transform()->SetParent(target->transform(), false);
        auto* aircraft = body->AddComponent<DrivableAircraft>();
        point = Create("CameraPoint")->transform();
        point->SetParent(body->transform(), false);
        // 3 m above the aircraft and 8 m behind it; this is the point the camera has to hold.
        point->SetLocalPosition(Vector3(0.0f, 3.0f, -8.0f));
        aircraft->CameraTarget = point;
    }
    Step();
    mode->SetCameraConfigMode("Aircraft");
    const Vector3 velocity(0.0f, 2.0f, 30.0f);
    // One second lets the change to "Aircraft" finish, so the frames below show just the steady
    // following.
    Drive(velocity, 1.0f);
    for (int i = 0; i < 10; ++i) {
        const float before = camera->transform()->position().y;
        Drive(velocity, frame);
        const Vector3 view = camera->transform()->position();
        const Vector3 goal = point->position();
        EXPECT_FLOAT_EQ(view.x, goal.x);
        EXPECT_FLOAT_EQ(view.z, goal.z);
        EXPECT_LT(view.y, goal.y) << "lags behind the climb";
        // Sideways and forward the camera is fixed to the point, but in height it covers 8 × 0.02
        // = 16 % of the gap per frame. Climbing at 2 m/s adds 0.04 m a frame, so the lag settles
        // near 0.21 m.
        EXPECT_NEAR(view.y, before + (goal.y - before) * 8.0f * frame, 1e-4f);
    }
    EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), target->transform()->forward()),
                0.0f, 1e-3f);
}

TEST_F(CameraModesTest, SharkCameraEndsSevenMetresBehindItsLookPointAndRisesWhenItDives) {
    struct Case {
        float pitch; // degrees, positive noses down
        float rise;  // camera height above the look point
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{30.0f, 3.5f}}) {
        BuildWith<Modes::SharkCameraMode, Configs::SharkConfig>();
        target->transform()->SetPosition(Vector3(3.0f, -5.0f, 2.0f));
        target->transform()->SetEulerAngles(Vector3(c.pitch, 0.0f, 0.0f));
        // The first blend starts from "Default", whose look point is 10 m below the shark.
        Step();
        {
            const Vector3 view = camera->transform()->position();
            const Vector3 forward = camera->transform()->forward();
            const Vector3 shark = target->transform()->position();
            // The point of the line of sight closest to the shark. If it lies more than 2 m below
            // the shark, the camera is aiming under it.
            const Vector3 nearest = view + forward * Vector3::Dot(shark - view, forward);
            EXPECT_LT(nearest.y, shark.y - 2.0f) << "the first blend aims below the shark";
        }
        RunFor(1.0f);
        // After the blend the look point is 4 m above the shark, no longer below it.
        const Vector3 look = target->transform()->position() + Vector3::up * 4.0f;
        const Vector3 view = camera->transform()->position();
        EXPECT_NEAR(Vector3::Distance(view, look), 7.0f, 1e-3f) << c.pitch;
        // The camera stays 7 m behind along the shark's own axis. Nose down by 30 degrees, that
        // axis lifts it by 7 × sin 30° = 3.5 m.
        EXPECT_NEAR(view.y - look.y, c.rise, 1e-3f) << c.pitch;
        EXPECT_NEAR(view.x, 3.0f, 1e-4f);
        EXPECT_LT(view.z, look.z);
        EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), look - view), 0.0f, 0.01f);
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(CameraModesTest, DeadCameraCirclesOnceInAboutTwelvePointSixSecondsFiftyDegreesDown) {
    BuildWith<Modes::DeadCameraMode, Configs::DeadConfig>();
    target->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    Step();
    float turned = 0.0f;
    float last = Heading();
    // A full circle at 0.5 rad per second takes 4π s, which is 628 frames of 0.02 s with 0.01 rad
    // each. The tolerance of 0.02 rad leaves room for the rounded frame count.
    const int frames = static_cast<int>(std::lround(4.0f * Pi / frame));
    for (int i = 0; i < frames; ++i) { // 2π / 0.5 per second
        Step();
        float delta = Heading() - last;
        // Undoes the jump at ±π. Going from 3.138 to -3.135 gives -6.273, and adding 2π makes it
        // the true 0.01. Without this a full circle would add up to about 0.
        delta = delta > Pi ? delta - 2.0f * Pi : (delta < -Pi ? delta + 2.0f * Pi : delta);
        turned += delta;
        last = Heading();
    }
    EXPECT_NEAR(turned, 2.0f * Pi, 0.02f);
    EXPECT_NEAR(-std::asin(camera->transform()->forward().y) * Mathf::Rad2Deg, 50.0f, 1e-2f);
    const Vector3 view = camera->transform()->position();
    EXPECT_NEAR(Vector3::Distance(view, target->transform()->position()), 2.0f, 1e-3f);
}

// The shop glide at two frame rates.
class ShopCameraTest : public CameraModesTest, public testing::WithParamInterface<float> {
protected:
    // GetParam is static, so it can be called while the base class is still being built.
    ShopCameraTest() : CameraModesTest(GetParam()) {}
};

TEST_P(ShopCameraTest, GlidesOnePercentOfTheRemainingWayEachFrame) {
    engine::Transform* item = nullptr;
    {
        // The item ends up at (10, 1, 5) in the world: its local position plus that of the
        // unrotated stand.
        engine::World::ConstructionScope scope(world());
        engine::GameObject* stand = Create("Stand");
        stand->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        item = Create("Item")->transform();
        item->SetParent(stand->transform(), false);
        item->SetLocalPosition(Vector3(0.0f, 1.0f, 5.0f));
    }
    // Uses Build directly because the shop mode gets no configuration component here.
    Build<Modes::ShopCameraMode>(
        [](engine::GameObject* object) { return object->AddComponent<Modes::ShopCameraMode>(); });
    // Replaces the target that Build had set, before the first Step, so the glide leads to the
    // item from the very beginning.
    manager->SetCameraTarget(item);
    const Vector3 viewpoint(8.0f, 1.0f, 5.0f); // 2 m to the item's left in the stand
    const Vector3 start = camera->transform()->position();
    // One second: 60 frames leave 0.99^60 of the way (about 45 % covered), 30 frames 0.99^30.
    const int frames = static_cast<int>(std::lround(1.0f / GetParam()));
    for (int i = 0; i < frames; ++i) {
        Step();
    }
    // The share of the way that is left, which does not depend on how far away the camera started.
    // After one second it is about 0.55 at 60 frames and 0.74 at 30, so the glide depends on the
    // number of frames and not on time.
    const float left = Vector3::Distance(camera->transform()->position(), viewpoint) /
                       Vector3::Distance(start, viewpoint);
    EXPECT_NEAR(left, std::pow(0.99f, static_cast<float>(frames)), 2e-3f) << frames;
    // The viewpoint looks at the item.
    RunFor(40.0f);
    // Even at 30 frames per second these are 1200 frames, and 0.99^1200 leaves less than a
    // hundred-thousandth of the way. The direction can therefore be compared with that of the
    // viewpoint itself.
    EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), item->position() - viewpoint), 0.0f,
                0.1f);
}

TEST_F(CameraModesTest, RolePlayCameraLooksDownFromItsDistanceAtItsAngles) {
    BuildWith<Modes::RPGCameraMode, Configs::RPGConfig>();
    target->transform()->SetPosition(Vector3(4.0f, 0.0f, 4.0f));
    RunFor(2.0f);
    const Vector3 view = camera->transform()->position();
    const Vector3 forward = camera->transform()->forward();
    // Distance, pitch and heading are checked separately: 10 m away, 50 degrees down and turned 45
    // degrees from +z toward +x. Measuring from the moved target shows that the camera follows it.
    EXPECT_NEAR(Vector3::Distance(view, target->transform()->position()), 10.0f, 0.01f);
    EXPECT_NEAR(-std::asin(forward.y) * Mathf::Rad2Deg, 50.0f, 0.01f);
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * Mathf::Rad2Deg, 45.0f, 0.01f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(CameraModesTest, FirstPersonCameraSitsAtTheEyeLookingAlongTheTarget) {
    auto* mode = BuildWith<Modes::FPSCameraMode, Configs::FPSConfig>();
    // Set after Build and before the first Step, so the camera uses the eye height from the start.
    mode->GetComponent<Configs::FPSConfig>()->SetVector3("Default", "TargetOffset",
                                                         Vector3(0.0f, 1.6f, 0.0f));
    target->transform()->SetPosition(Vector3(1.0f, 0.0f, 2.0f));
    // A turn of 90 degrees takes the target's forward from +z to +x, the direction the camera has
    // to share.
    target->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    RunFor(1.5f);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), Vector3(1.0f, 1.6f, 2.0f)), 0.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), Vector3::right), 0.0f, 0.01f);
}

TEST_F(CameraModesTest, LookAtTurnEndsOnItsPointAndReportsIt) {
    auto* mode = BuildWith<Modes::LookAtCameraMode, Configs::LookAtConfig>();
    // Both the manager and the mode let go of the target, which leaves LookAt alone to place the
    // camera.
    manager->SetCameraTarget(nullptr);
    mode->SetCameraTarget(nullptr);
    int finished = 0;
    mode->RegisterFinishCallback([&finished] { ++finished; });
    Step();
    // The arguments are the place to end at, the point to look at and the duration in seconds.
    mode->LookAt(Vector3(0.0f, 5.0f, 10.0f), Vector3(10.0f, 0.0f, 10.0f), 1.0f);
    RunFor(0.5f);
    EXPECT_EQ(finished, 0);
    RunFor(0.6f);
    // 1.1 s have passed in total, just over the duration. The count of exactly one also shows that
    // the frames after the end do not report it again.
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), Vector3(0.0f, 5.0f, 10.0f)),
                0.0f, 1e-4f);
    // The direction from the end place (0, 5, 10) to the point (10, 0, 10) is (10, -5, 0).
    EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), Vector3(10.0f, -5.0f, 0.0f)), 0.0f,
                0.01f);
}

TEST_F(CameraModesTest, OrbitAndStrategyCamerasHoldTheirGroundRules) {
    // The orbit viewer keeps its distance to its look point without input.
    BuildWith<Modes::OrbitCameraMode, Configs::OrbitConfig>();
    RunFor(1.0f);
    // The target stands at the origin, so the length of the camera's position serves as its
    // distance.
    const float orbit = camera->transform()->position().magnitude();
    RunFor(1.0f);
    EXPECT_NEAR(camera->transform()->position().magnitude(), orbit, 1e-3f);
    engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
    engine::Object::DestroyImmediate(target);

    // The strategy camera starts over its target and stays within the map's soft border.
    BuildWith<Modes::RTSCameraMode, Configs::RTSConfig>();
    // Far outside the map, so a camera that just followed its target would break the border.
    target->transform()->SetPosition(Vector3(200.0f, 0.0f, 0.0f));
    RunFor(3.0f);
    const Vector3 forward = camera->transform()->forward();
    const Vector3 view = camera->transform()->position();
    // Follows the line of sight down to y = 0. The camera looks down, so forward.y is negative and
    // the factor positive: from 10 m up at 50 degrees it is about 13 m.
    const Vector3 look = view + forward * (-view.y / forward.y); // on the ground
    EXPECT_LE(look.x, 55.0f + 1e-3f);
    EXPECT_NEAR(-std::asin(forward.y) * Mathf::Rad2Deg, 50.0f, 0.01f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Without an instantiation the parameterised test would have no frame rate to run at. The values
// are frame times in seconds.
INSTANTIATE_TEST_SUITE_P(FrameRates, ShopCameraTest, testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

} // namespace
