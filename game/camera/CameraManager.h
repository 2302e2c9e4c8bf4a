#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Modes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class GUISkin;
class Transform;
} // namespace engine

namespace Game::Character {

// The hub of the camera rig: owns the game camera, registers the camera modes beside it,
// keeps one of them active and blends the camera pose when it switches. Each frame it has the
// input manager poll the slots, then runs the active mode; after all frame updates the mode
// places the camera and the pose blend overrides it.
class CameraManager : public engine::Component {
public:
    using OnTransitionFinished = std::function<void()>;

    // The blended pose of a mode switch.
    struct CameraTransform {
        engine::Vector3 pos;
        engine::Quaternion rot;
        float fov = 60.0f;
        engine::Vector3 posVel;
        engine::Vector3 rotVel;
        float fovVel = 0.0f;
        float timeout = 0.0f;
        float speedRatio = 1.0f;

        CameraTransform() = default;
        explicit CameraTransform(const engine::Camera& camera);
        // One blend step toward the pose the new mode gave the camera this frame, written back
        // to the camera; true while the blend goes on.
        bool Interpolate(engine::Camera& camera, float speed, float timeMax);
    };

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static CameraManager* Instance();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Makes `mode` current (none leaves the rig without a mode) and returns the current mode.
    Modes::CameraMode* SetMode(Modes::CameraMode* mode, bool fastTranslation);
    Modes::CameraMode* SetMode(Modes::Modes::Type type, bool fastTranslation);
    // Throws when no mode of that type is registered.
    [[nodiscard]] Modes::CameraMode* GetCameraModeByType(Modes::Modes::Type type) const;
    void ResetCameraMode();
    void SetCameraTarget(engine::Transform* target);
    [[nodiscard]] Modes::CameraMode* GetCurrentCameraMode() const { return currMode.get(); }
    void SetCameraStatus(bool status);
    void SetDefaultConfiguration(Modes::Modes::Type type, const std::string& configuration);
    engine::DelegateToken RegisterTransitionCallback(OnTransitionFinished callback);
    void UnregisterTransitionCallback(engine::DelegateToken token);
    // The point, as a box of PointBounds, is inside or crosses the game camera's frustum.
    [[nodiscard]] bool IsInCameraFrustrum(const engine::Vector3& point) const;
    void SetCameraOptimization(bool value) { fixedUpdateOptimization = value; }
    void Initialize() {}

    [[nodiscard]] float TransitionSpeed() const {
        return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed;
    }
    [[nodiscard]] float TransitionTimeMax() const {
        return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax;
    }
    [[nodiscard]] bool InTransition() const { return transition; }

    engine::Ptr<engine::Camera> VelixCamera;
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    std::shared_ptr<engine::GUISkin> GuiSkin;
    engine::Ptr<Modes::CameraMode> ActivateModeOnStart;
    engine::Ptr<engine::Transform> CameraTarget;

    static const engine::Vector3 PointBounds;

    engine::Ptr<Modes::CameraMode> currMode;

private:
    static engine::Ptr<CameraManager> instance;

    bool FastTranslation = false;
    std::map<Modes::Modes::Type, engine::Ptr<Modes::CameraMode>> cameraModes;
    bool transition = false;
    CameraTransform oldModeTransform;
    engine::Delegate<void()> finishedCallbak;
    bool fixedUpdateOptimization = false;
};

} // namespace Game::Character
