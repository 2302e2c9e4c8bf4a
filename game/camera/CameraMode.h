#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/Modes.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::Collision {
class CameraCollision;
}
namespace Game::Character::Config {
class Config;
}
namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character::Modes {

// Base of every camera mode. A mode is driven by the camera manager only: SetCameraTarget,
// Init, (object activated), OnActivate, Reset on a switch; then per frame FixedStepUpdate
// (with the manager's optimisation flag), GameUpdate, PostUpdate; per physics step
// FixedStepUpdate (without it); OnDeactivate when left.
class CameraMode : public engine::GuiBehaviour {
public:
    [[nodiscard]] virtual Modes::Type Type() const = 0;
    // Takes the camera, the input slots, the target and the collision; subclasses call it
    // first and then take their own configuration.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(engine::Transform* target);
    virtual void SetCameraConfigMode(const std::string& modeName);
    virtual void Reset() {}
    // Per-frame work: the ortho debug toggle (O key), the target dummy and the
    // configuration's blend step; subclasses call it.
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    // After all frame updates: where a mode places the camera.
    virtual void PostUpdate() {}

    [[nodiscard]] Config::Config* Configuration() const;
    void EnableCollision(bool status);
    void EnableOrthoCamera(bool status);
    [[nodiscard]] bool IsOrthoCamera() const;
    void CreateTargetDummy();
    void UpdateTargetDummy();
    // The head of the target: the collision's head offset above it, 1.2 while crouching.
    [[nodiscard]] engine::Vector3 GetTargetHeadPos() const;
    // Scales panning and zooming with the distance: d / (ln d + 1) beyond 1 m.
    [[nodiscard]] float GetZoomFactor() const;
    // Debug lines have no drawing surface in the headless engine; kept for the modes that
    // call it.
    void DebugDraw() const {}
    // Lists the camera profiler's results.
    void OnGUI() override;

    engine::Ptr<engine::Transform> Target;
    bool ShowTargetDummy = false;
    bool EnableLiveGUI = false;
    std::string DefaultConfiguration = "Default";

    // Read by other subsystems as the mode's configuration.
    engine::Ptr<Config::Config> config;

protected:
    // The configuration's "TargetOffset" in the camera's horizontal frame (x right, y up,
    // z forward); zero when the configuration holds no such vector.
    [[nodiscard]] engine::Vector3 GetOffsetPos() const;
    // The target's heading about the vertical axis, in radians from +z.
    [[nodiscard]] float TargetHeading() const;
    // Shows or hides the red ring that marks the dead zone, making it on first show.
    static void ShowDebugRing(engine::Ptr<engine::GameObject>& ring, bool visible);
    // Fits the ring to the dead zone's ellipse, 2 m above the followed point, its axes along
    // the camera's horizontal frame.
    // Where the followed point goes so that the target sits on the dead zone's edge: an
    // ellipse of half-axes x across and y along the camera's view. Nothing while the target
    // is inside.
    [[nodiscard]] std::optional<engine::Vector3>
    DeadZoneGoal(const engine::Vector3& followed, const engine::Vector3& target,
                 const engine::Vector2& deadZone) const;
    void PlaceDebugRing(engine::GameObject& ring, const engine::Vector2& deadZone,
                        const engine::Vector3& followed) const;

    engine::Ptr<Collision::CameraCollision> collision;
    engine::Ptr<Input::InputManager> InputManager;
    engine::Ptr<engine::Camera> VelixCamera;
    engine::Vector3 cameraTarget;
    float targetDistance = 0.0f;
    bool disableInput = false;

private:
    engine::Ptr<engine::GameObject> targetDummy;
};

} // namespace Game::Character::Modes
