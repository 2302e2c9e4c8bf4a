/*
 * Builds the camera rig that the scene tests share: a target, a manager with its camera,
 * collision, input and two modes that log what is done to them. Build creates the objects and
 * wires them inside one construction scope, after which the manager starts with the first mode.
 * From then on the manager calls the modes, which write to the shared calls list and put the
 * camera at their fixed poses. Tests read that list, the camera's transform or the fixture's
 * pointers.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/Config.h"
#include "game/input/InputManager.h"
#include "game/input/ThirdPersonInput.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace CameraTest {

using Game::Character::CameraManager;
using Game::Character::Modes::CameraMode;
using Game::Character::Modes::Modes;

// A configuration with one mode besides "Default".
class TestConfig : public Game::Character::Config::Config {
public:
    // The built-in values are installed through SetModes first, so that Deserialize and the base
    // class already find both modes filled.
    void LoadDefault() override {
        ParamMap defaults;
        AddRange(defaults, "FOV", 60.0f, 20.0f, 100.0f);
        AddBool(defaults, "Flag", false);
        AddSelection(defaults, "Algo", 0, {"Simple", "Spherical", "Volumetric"});
        AddVector3(defaults, "Offset", engine::Vector3(0, 1, 0));
        ParamMap aim;
        // Each of the four Aim values differs from its Default counterpart, so a test can tell
        // which mode a value was read from.
        AddRange(aim, "FOV", 40.0f, 20.0f, 100.0f);
        AddBool(aim, "Flag", true);
        AddSelection(aim, "Algo", 1, {"Simple", "Spherical", "Volumetric"});
        AddVector3(aim, "Offset", engine::Vector3(0, 2, 0));
        SetModes({{"Default", std::move(defaults)}, {"Aim", std::move(aim)}});
        Deserialize(DefaultConfigPath());
        Config::LoadDefault();
    }
    [[nodiscard]] std::string ClassName() const override { return "TestConfig"; }
};

// A mode that records the calls the manager makes and places the camera at its pose.
class RecordingMode : public CameraMode {
public:
    Modes::Type type = Modes::Type::ThirdPerson;
    // Borrowed from the fixture and not owned. A mode created elsewhere keeps null and records
    // nothing.
    std::vector<std::string>* calls = nullptr;
    engine::Vector3 pose;
    engine::Quaternion rotation = engine::Quaternion::identity;

    [[nodiscard]] Modes::Type Type() const override { return type; }
    void Record(const char* call) {
        if (calls != nullptr) {
            calls->push_back(call);
        }
    }
    void SetCameraTarget(engine::Transform* target) override {
        // Recorded before the base call, so the list shows the order in which calls arrive, even
        // if the base makes further ones.
        Record("SetCameraTarget");
        CameraMode::SetCameraTarget(target);
    }
    void Init() override {
        Record("Init");
        CameraMode::Init();
        // Looks on the mode's own object, where Build adds a TestConfig only on request. A mode
        // that has not been initialised yet has no config from here.
        config = GetComponent<TestConfig>();
    }
    // This and the next three overrides only record; the base versions are not called.
    void OnEnable() override { Record("activate"); }
    void OnActivate() override { Record("OnActivate"); }
    void OnDeactivate() override { Record("OnDeactivate"); }
    void Reset() override { Record("Reset"); }
    // The pose is absolute and written each time, so offsets that effects added in the previous
    // frame do not build up.
    void PostUpdate() override { VelixCamera->transform()->SetPositionAndRotation(pose, rotation); }
    using CameraMode::GetTargetHeadPos;
};

// The rig of the game scene with two recording modes.
class CameraRigFixture : public testing_support::SceneFixture {
protected:
    explicit CameraRigFixture(engine::WorldSettings settings = {})
        : testing_support::SceneFixture(settings) {}

    void Build(bool withConfig = false) {
        // Without the scope each component would start as soon as it is added, and the manager
        // would find no CameraTarget and create a dummy one.
        engine::World::ConstructionScope scope(world());
        target = Create("Player");
        target->transform()->SetPosition(engine::Vector3(0, 0, 5));
        rig = Create("GameCamera");
        engine::GameObject* collisionObject = Child("CameraCollision");
        collision = collisionObject->AddComponent<Game::Character::Collision::CameraCollision>();
        collisionObject->AddComponent<Game::Character::Config::CollisionConfig>();
        engine::GameObject* view = Child("CameraManager");
        camera = view->AddComponent<engine::Camera>();
        manager = view->AddComponent<CameraManager>();
        manager->VelixCamera = camera;
        manager->CameraTarget = target->transform();
        // The modes lie 10 units apart on x, and the second is also turned by 90 degrees, so a
        // blend between them changes both position and rotation.
        first = Mode("First", Modes::Type::ThirdPerson, engine::Vector3(0, 0, 0), withConfig);
        second = Mode("Second", Modes::Type::Fly, engine::Vector3(10, 0, 0), withConfig);
        second->rotation = engine::Quaternion::Euler(0, 90, 0);
        // Set before the scope closes, because the manager reads it when it starts.
        manager->ActivateModeOnStart = first;
        engine::GameObject* input = Child("CameraInput");
        inputs = input->AddComponent<Game::Character::Input::InputManager>();
        input->AddComponent<Game::Character::Input::ThirdPersonInput>();
    }

    // The rig must exist already, since the new object is attached to it at once.
    engine::GameObject* Child(const char* name) {
        engine::GameObject* object = Create(name);
        object->transform()->SetParent(rig->transform());
        return object;
    }

    // The type must differ between modes that a test looks up by type.
    RecordingMode* Mode(const char* name, Modes::Type type, engine::Vector3 pose, bool withConfig) {
        engine::GameObject* object = Child(name);
        auto* mode = object->AddComponent<RecordingMode>();
        mode->type = type;
        mode->calls = &calls;
        mode->pose = pose;
        if (withConfig) {
            object->AddComponent<TestConfig>();
        }
        return mode;
    }

    // One list for both modes, so calls to the old and the new mode appear in their true order.
    std::vector<std::string> calls;
    // These pointers are null until Build runs. The objects belong to the world, and the fixture
    // does not delete them.
    engine::GameObject* target = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
    Game::Character::Collision::CameraCollision* collision = nullptr;
    Game::Character::Input::InputManager* inputs = nullptr;
    RecordingMode* first = nullptr;
    RecordingMode* second = nullptr;
};

} // namespace CameraTest
