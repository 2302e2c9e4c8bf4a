/*
 * Runs the third-person camera on a full rig and checks where it stands and how it turns. Tests
 * write to virtual axes and buttons, move the target by hand and step the world; input, mode and
 * camera manager react, and the results are read from the camera's transform or from the mode's
 * exposed state. Build must come before any stepping, and most tests first run past the start
 * phase in which the camera is held behind its target. Looped tests destroy rig and target before
 * they build again.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"
#include "game/camera/ThirdPersonCameraMode.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/characters/TargetManager.h"

#include <cmath>
#include <memory>

namespace CameraTest {

namespace {

using engine::CrossPlatformInputManager;
using engine::Mathf;
using engine::Vector3;
using Game::Character::Config::ThirdPersonConfig;

// The mode with its state in view.
class OpenThirdPerson : public Game::Character::Modes::ThirdPersonCameraMode {
public:
    using ThirdPersonCameraMode::hasRotated;
    using ThirdPersonCameraMode::targetPos;
};

// The game's rig with the third-person mode as the start mode, a target at the origin facing
// +z and the input axes and buttons the third-person preset reads.
class ThirdPersonCameraTest : public testing_support::SceneFixture {
protected:
    // Axes and buttons are found by name in a registry shared by the whole process. The order of
    // the names matters too: tests reach the entries by index.
    explicit ThirdPersonCameraTest(float frameTime = 0.02f) : SceneFixture(Frames(frameTime)) {
        for (const char* name : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}) {
            auto axis = std::make_shared<CrossPlatformInputManager::VirtualAxis>(name, false);
            CrossPlatformInputManager::RegisterVirtualAxis(axis);
            axes.push_back(axis);
        }
        for (const char* name : {"Aim", "Reset"}) {
            auto button = std::make_shared<CrossPlatformInputManager::VirtualButton>(name, false);
            CrossPlatformInputManager::RegisterVirtualButton(button);
            buttons.push_back(button);
        }
    }
    // Frees the names again, so that the next fixture can register its own axes and buttons under
    // them.
    ~ThirdPersonCameraTest() override {
        for (const auto& axis : axes) {
            axis->Remove();
        }
        for (const auto& button : buttons) {
            button->Remove();
        }
    }

    // Wires camera, target and start mode inside one construction scope, before the first Step. It
    // overwrites the fixture's pointers, so a second call in a test must follow the destruction of
    // the earlier rig and target.
    void Build() {
        engine::World::ConstructionScope scope(world());
        target = Create("Player");
        engine::GameObject* rig = Create("GameCamera");
        // Every part hangs below the rig, which is why destroying the parent of the camera takes
        // the whole rig away.
        const auto child = [&](const char* name) {
            engine::GameObject* object = Create(name);
            object->transform()->SetParent(rig->transform());
            return object;
        };
        engine::GameObject* collisionObject = child("CameraCollision");
        collisionObject->AddComponent<Game::Character::Collision::CameraCollision>();
        collisionObject->AddComponent<Game::Character::Config::CollisionConfig>();
        engine::GameObject* view = child("CameraManager");
        camera = view->AddComponent<engine::Camera>();
        auto* manager = view->AddComponent<CameraManager>();
        manager->VelixCamera = camera;
        manager->CameraTarget = target->transform();
        engine::GameObject* modeObject = child("ThirdPerson");
        config = modeObject->AddComponent<ThirdPersonConfig>();
        mode = modeObject->AddComponent<OpenThirdPerson>();
        manager->ActivateModeOnStart = mode;
        engine::GameObject* input = child("CameraInput");
        input->AddComponent<Game::Character::Input::InputManager>();
        input->AddComponent<Game::Character::Input::ThirdPersonInput>();
    }

    void Axis(int index, float value) { axes[static_cast<std::size_t>(index)]->Update(value); }
    // Radians around the vertical axis: 0 along +z, positive toward +x, and jumping between π and
    // −π for a camera that looks along −z.
    [[nodiscard]] float Heading() const {
        const Vector3 forward = camera->transform()->forward();
        return std::atan2(forward.x, forward.z);
    }
    // Degrees, positive when looking down: a forward.y of -0.5 gives 30.
    [[nodiscard]] float PitchDown() const {
        return -std::asin(camera->transform()->forward().y) * Mathf::Rad2Deg;
    }

    std::vector<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axes;
    std::vector<std::shared_ptr<CrossPlatformInputManager::VirtualButton>> buttons;
    engine::GameObject* target = nullptr;
    engine::Camera* camera = nullptr;
    ThirdPersonConfig* config = nullptr;
    OpenThirdPerson* mode = nullptr;
};

// Positions in axes, in the order the constructor registers the names. Index 1, "Vertical", is not
// used here.
constexpr int Horizontal = 0;
constexpr int HorizontalR = 2;
constexpr int VerticalR = 3;

TEST_F(ThirdPersonCameraTest, StandsBehindTheTargetAtTheWantedDistance) {
    Build();
    RunFor(2.0f);
    const Vector3 position = camera->transform()->position();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    // The target stands at the origin facing +z, so 2 m behind it is z = -2.
    EXPECT_NEAR(position.z, -2.0f, 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
}

TEST_F(ThirdPersonCameraTest, DeadZoneHoldsTheFollowPointForwardButNotSideways) {
    struct Case {
        Vector3 step;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, 1.5f), Vector3(0.0f, 0.0f, 0.0f)}, // radius 2 ahead
        {Vector3(1.5f, 0.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f)}, // radius 1 to the side
    };
    for (const Case& c : cases) {
        Build();
        // x is the radius to the side and y the one ahead. A step of 1.5 m ahead stays inside 2
        // and moves nothing; the same step sideways passes 1 by 0.5 m, and the follow point moves
        // by just that excess.
        config->SetVector2("Default", "DeadZone", engine::Vector2(1.0f, 2.0f));
        RunFor(1.2f);
        target->transform()->SetPosition(c.step);
        RunFor(1.0f);
        EXPECT_NEAR(mode->targetPos.x, c.expected.x, 0.01f);
        EXPECT_NEAR(mode->targetPos.z, c.expected.z, 0.01f);
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(ThirdPersonCameraTest, PitchStopsAtTheConfiguredLimit) {
    const std::pair<const char*, float> cases[] = {{"Default", 80.0f}, {"Transformer", 50.0f}};
    for (const auto& [configuration, limit] : cases) {
        Build();
        mode->SetCameraConfigMode(configuration);
        RunFor(1.2f); // past the hold behind the target, the blend done
        // Axis value times speed is the turn in radians for one frame. This asks for 85 degrees at
        // once, beyond both limits of 80 and 50, so the limit decides the result.
        Axis(VerticalR, -85.0f * Mathf::Deg2Rad / 5.0f); // "RotationSpeedY" 5
        Step();
        Axis(VerticalR, 0.0f);
        EXPECT_NEAR(PitchDown(), limit, 0.01f) << configuration;
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(ThirdPersonCameraTest, StrafingTurnsTheCameraByFollowCoef) {
    const std::pair<const char*, float> cases[] = {{"Default", 1.0f}, {"Aim", 0.0f}};
    for (const auto& [configuration, rate] : cases) {
        Build();
        mode->SetCameraConfigMode(configuration);
        RunFor(1.2f);
        Axis(Horizontal, 1.0f);
        const auto walk = [&](float seconds) {
            // Adding 0.5 rounds to the nearest count, as 0.5 / 0.02 may come out just below 25 and
            // would be cut to 24. The 0.02 has to match the fixture's default frame time, or the
            // target would not walk at 5 m/s.
            for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
                engine::Transform* body = target->transform();
                body->SetPosition(body->position() + Vector3::right * (5.0f * 0.02f));
                Step();
            }
        };
        walk(0.5f); // the target filter fills
        const float before = Heading();
        walk(1.0f);
        // Over one second of walking the heading change equals the rate: about 1 rad for
        // "Default", none for "Aim". The heading starts near 0 and stays well below π, so the
        // plain difference needs no wrapping.
        EXPECT_NEAR(Heading() - before, rate, 0.02f) << configuration;
        Axis(Horizontal, 0.0f);
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(ThirdPersonCameraTest, SwingBackEndsAlsoAcrossTheSeam) {
    // Behind a target facing −z the goal heading and the camera's own heading read back from
    // its forward fall on opposite sides of ±π.
    for (const float heading : {0.0f, 180.0f}) {
        Build();
        target->transform()->SetRotation(engine::Quaternion::Euler(0.0f, heading, 0.0f));
        RunFor(1.2f);
        // Turns the camera by 0.5 rad in a single frame. Letting go of the axis then gives it the
        // chance to swing back, which clears hasRotated once it has arrived.
        Axis(HorizontalR, 0.5f / 8.0f); // "RotationSpeedX" 8
        Step();
        Axis(HorizontalR, 0.0f);
        EXPECT_TRUE(mode->hasRotated);
        RunFor(3.0f);
        EXPECT_FALSE(mode->hasRotated) << heading;
        // The remainder brings the difference into −π to π. Headings of 3.13 and -3.13 differ by
        // 6.26 as numbers but by just 0.02 as angles.
        EXPECT_NEAR(std::remainder(Heading() - heading * Mathf::Deg2Rad, 2.0f * Mathf::PI), 0.0f,
                    0.1f);
        engine::Object::DestroyImmediate(camera->transform()->parent()->gameObject());
        engine::Object::DestroyImmediate(target);
    }
}

class ThirdPersonAutoAimTest : public ThirdPersonCameraTest {
protected:
    // Frames of 1/16 s divide the pull time into a small number that can be counted exactly.
    ThirdPersonAutoAimTest() : ThirdPersonCameraTest(1.0f / 16.0f) {}
};

TEST_F(ThirdPersonAutoAimTest, PullsForItsDurationThenWaitsForTheAimToBeReleased) {
    Build();
    auto* targeting = Create("Targeting")->AddComponent<TargetManager>();
    Step(); // without a crosshair its start switches auto-aim off; the test switches it on
    targeting->UseAutoAim = true;
    targeting->AutoAimTarget = Create("Enemy")->transform();
    // Well off the camera's line of sight, so that a pull shows as a change of heading.
    targeting->AutoAimTarget->SetPosition(Vector3(6.0f, 0.0f, 4.0f));
    RunFor(1.2f);

    // Counts the frames in which the heading changed by more than 1e-5 rad, a threshold that
    // leaves out rounding noise. The frames need not follow one another.
    const auto pulledFrames = [&](int frames) {
        int pulled = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = Heading();
            Step();
            pulled += std::fabs(Heading() - before) > 1e-5f ? 1 : 0;
        }
        return pulled;
    };
    buttons[0]->Pressed();
    // After three frames 0.1875 s have passed, less than 0.2, so a fourth one still pulls. The
    // button stays down for the other six, which shows that holding it does not start a new pull.
    EXPECT_EQ(pulledFrames(10), 4) << "0.2 s of 1/16 s frames";
    buttons[0]->Released();
    // The release needs a frame of its own; pressed again in the same frame, the button would look
    // as if it had been held.
    Step();
    buttons[0]->Pressed();
    EXPECT_GT(pulledFrames(10), 0) << "a new press pulls again";

    buttons[0]->Released();
    Step();
    // AutoAimTarget still points to the object, so it is the active state that has to stop the
    // pull.
    targeting->AutoAimTarget->gameObject()->SetActive(false);
    buttons[0]->Pressed();
    EXPECT_EQ(pulledFrames(4), 0) << "an inactive target is not pulled to";
}

} // namespace

} // namespace CameraTest
