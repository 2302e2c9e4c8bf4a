#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <map>
#include <string>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Game::Character::Modes {

// The kinds of camera mode; every mode returns one constant.
struct Modes {
    enum class Type {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12,
        Shark = 13,
    };
};

// Base of the camera modes. For now the operations a body switching the camera calls.
class CameraMode : public engine::Component {
public:
    [[nodiscard]] virtual Modes::Type Type() const = 0;
    virtual void Init() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(engine::Transform* target);
    // Selects a configuration mode such as "Aim" or "Ragdoll".
    virtual void SetCameraConfigMode(const std::string& modeName);
    virtual void Reset() {}

    engine::Ptr<engine::Transform> Target;
    // The configuration mode last asked for.
    std::string currentConfigMode = "Default";
};

} // namespace Game::Character::Modes

namespace Game::Character {

// The hub of the camera rig. For now the game camera, the modes beside it, switching between
// them and the camera target.
class CameraManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static CameraManager* Instance();

    void Awake() override;

    // Makes `mode` current (none leaves the rig without a mode) and returns the current mode.
    Modes::CameraMode* SetMode(Modes::CameraMode* mode, bool fastTranslation);
    Modes::CameraMode* SetMode(Modes::Modes::Type type, bool fastTranslation);
    // Throws when no mode of that type is registered.
    [[nodiscard]] Modes::CameraMode* GetCameraModeByType(Modes::Modes::Type type) const;
    void SetCameraTarget(engine::Transform* target);
    [[nodiscard]] Modes::CameraMode* GetCurrentCameraMode() const { return currMode.get(); }

    // Filled on creation when empty: the camera on the manager's object, else the main one.
    engine::Ptr<engine::Camera> VelixCamera;
    engine::Ptr<Modes::CameraMode> ActivateModeOnStart;
    engine::Ptr<engine::Transform> CameraTarget;

private:
    bool FastTranslation = false;
    std::map<Modes::Modes::Type, engine::Ptr<Modes::CameraMode>> cameraModes;
    engine::Ptr<Modes::CameraMode> currMode;

    static engine::Ptr<CameraManager> instance;
};

} // namespace Game::Character
