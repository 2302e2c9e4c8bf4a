/*
 * Runs one current camera mode chosen from those placed beside the manager. Update feeds it input
 * and logic, and LateUpdate lets it place the camera, blends from the previous pose and then
 * applies effects. SetMode swaps modes and stores the camera's pose first, which gives the blend
 * its start. The blend reads its goal from the camera itself, so it has to run after the mode's
 * placement, which it then overwrites. Awake gathers the modes, and lookups by type depend on
 * that.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/World.h"
#include "game/camera/CameraMode.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Math.h"
#include "game/input/InputManager.h"
#include "game/ui/QualityManager.h"

#include <cmath>
#include <stdexcept>

namespace Game::Character {

engine::Ptr<CameraManager> CameraManager::instance;
const engine::Vector3 CameraManager::PointBounds(0.1f, 0.1f, 0.1f);

CameraManager::CameraTransform::CameraTransform(const engine::Camera& camera)
    : pos(camera.transform()->position()), rot(camera.transform()->rotation()),
      fov(camera.fieldOfView()) {}

// Moves the stored pose one step toward the pose the mode has just given the camera, then writes
// the result back to the camera. Returns true while the blend must go on. The goal is read anew on
// each call, so a moving mode is followed.
bool CameraManager::CameraTransform::Interpolate(engine::Camera& camera, float speed,
                                                 float timeMax) {
    const float deltaTime = engine::Time::deltaTime();
    // The smoothing time shrinks as the blend ages, so it catches up even with a moving goal. With
    // speed 0.5, timeMax 2 and timeout at 1, speedRatio is 0.5 and the next step smooths over
    // 0.25.
    const float smoothTime = speedRatio * speed;
    engine::Transform* view = camera.transform();
    const engine::Vector3 targetPos = view->position();
    const engine::Quaternion targetRot = view->rotation();
    pos = engine::Vector3::SmoothDamp(pos, targetPos, posVel, smoothTime, engine::Mathf::Infinity,
                                      deltaTime);

    const engine::Vector3 from = rot.eulerAngles();
    const engine::Vector3 to = targetRot.eulerAngles();
    const engine::Vector3 euler(
        engine::Mathf::SmoothDampAngle(from.x, to.x, rotVel.x, smoothTime, deltaTime),
        engine::Mathf::SmoothDampAngle(from.y, to.y, rotVel.y, smoothTime, deltaTime),
        engine::Mathf::SmoothDampAngle(from.z, to.z, rotVel.z, smoothTime, deltaTime));
    // A NaN angle would stay in rot and spoil later steps, so such a step keeps the previous
    // rotation.
    if (!std::isnan(euler.x) && !std::isnan(euler.y) && !std::isnan(euler.z)) {
        rot = engine::Quaternion::Euler(euler);
    }
    Utils::Math::CorrectRotationUp(rot);
    fov = engine::Mathf::SmoothDamp(fov, camera.fieldOfView(), fovVel, 0.05f, deltaTime);

    // Position, rotation and field of view must all have arrived. Reaching timeMax does not end
    // the blend by itself; it brings the smoothing time down to zero.
    const bool finished = (targetPos - pos).sqrMagnitude() < 0.001f &&
                          engine::Quaternion::Angle(targetRot, rot) < 0.001f &&
                          std::fabs(camera.fieldOfView() - fov) < 0.001f;
    timeout += deltaTime;
    speedRatio = 1.0f - engine::Mathf::Clamp01(timeout / timeMax);
    view->SetPositionAndRotation(pos, rot);
    camera.SetFieldOfView(fov);
    return !finished;
}

CameraManager* CameraManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<CameraManager>();
    }
    return instance.get();
}

void CameraManager::Awake() {
    if (!CameraTarget) {
        engine::Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = engine::GameObject::Create("DummyTarget")->transform();
    }
    instance = this;
    // The quality settings set the far clip of whichever rig runs then.
    QualityManager::SetCameraFarClip = [](float farClip) {
        // The manager is looked up when the callback runs, not captured, so the callback holds no
        // pointer to a manager that may be gone.
        if (CameraManager* manager = Instance(); manager != nullptr && manager->VelixCamera) {
            manager->VelixCamera->SetFarClipPlane(farClip);
        }
    };
    cameraModes.clear();
    currMode = nullptr;
    if (!VelixCamera) {
        VelixCamera = GetComponent<engine::Camera>();
    }
    if (!VelixCamera) {
        VelixCamera = engine::Camera::main();
    }
    // Modes are siblings of the manager under a shared parent. Without a parent none is
    // registered, and a lookup by type throws.
    if (engine::Transform* parent = transform()->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (auto* mode = child->GetComponent<Modes::CameraMode>()) {
                const Modes::Modes::Type type = mode->Type();
                if (!cameraModes.emplace(type, mode).second) {
                    throw std::invalid_argument(
                        "An item with the same key has already been added. Key: " +
                        std::string(engine::EnumName(type)));
                }
                // Modes wait inactive until SetMode activates them. The start mode is set after
                // this loop, which would otherwise switch it off again.
                child->SetActive(false);
            }
        }
    }
    SetMode(ActivateModeOnStart.get(), false);
}

Modes::CameraMode* CameraManager::SetMode(Modes::CameraMode* mode, bool fastTranslation) {
    // Asking for the current mode again changes nothing: no new Init, no Reset and no blend.
    if (mode == currMode.get()) {
        return currMode.get();
    }
    FastTranslation = fastTranslation;
    if (currMode) {
        currMode->OnDeactivate();
        currMode->gameObject()->SetActive(false);
        if (VelixCamera) {
            // Taken before the new mode can move the camera. During a running blend this is the
            // blended pose, so a second switch continues from what is on screen. The first mode
            // has no predecessor and starts without a blend.
            oldModeTransform = CameraTransform(*VelixCamera);
            transition = true;
        }
    }
    currMode = mode;
    if (mode == nullptr) {
        // Nothing places the camera until the next switch, which blends from the pose kept
        // here.
        return nullptr;
    }
    mode->SetCameraTarget(CameraTarget.get());
    mode->Init();
    mode->gameObject()->SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

Modes::CameraMode* CameraManager::SetMode(Modes::Modes::Type type, bool fastTranslation) {
    return SetMode(GetCameraModeByType(type), fastTranslation);
}

Modes::CameraMode* CameraManager::GetCameraModeByType(Modes::Modes::Type type) const {
    const auto it = cameraModes.find(type);
    if (it == cameraModes.end()) {
        throw std::runtime_error("Camera Manager not contains moode for '" +
                                 std::string(engine::EnumName(type)) + "' mode type.");
    }
    return it->second.get();
}

void CameraManager::ResetCameraMode() {
    SetMode(ActivateModeOnStart.get(), false);
}

void CameraManager::SetCameraTarget(engine::Transform* target) {
    CameraTarget = target;
    if (currMode) {
        currMode->SetCameraTarget(target);
    }
}

void CameraManager::SetCameraStatus(bool status) {
    if (VelixCamera) {
        VelixCamera->gameObject()->SetActive(status);
    }
}

void CameraManager::SetDefaultConfiguration(Modes::Modes::Type type,
                                            const std::string& configuration) {
    const auto it = cameraModes.find(type);
    // Unlike GetCameraModeByType, this also rejects an entry whose mode no longer exists, because
    // the mode is written to below.
    if (it == cameraModes.end() || !it->second) {
        throw std::out_of_range("The given key '" + std::string(engine::EnumName(type)) +
                                "' was not present in the dictionary.");
    }
    it->second->DefaultConfiguration = configuration;
}

engine::DelegateToken CameraManager::RegisterTransitionCallback(OnTransitionFinished callback) {
    return finishedCallbak.Add(std::move(callback));
}

void CameraManager::UnregisterTransitionCallback(engine::DelegateToken token) {
    finishedCallbak.Remove(token);
}

bool CameraManager::IsInCameraFrustrum(const engine::Vector3& point) const {
    if (!VelixCamera) {
        return false;
    }
    const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*VelixCamera);
    // The point is tested as a small box, so one just beyond a frustum plane can still count as
    // visible.
    return engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds(point, PointBounds));
}

void CameraManager::Update() {
    if (!currMode) {
        return;
    }
    // The flag moves the fixed step from FixedUpdate to here, once per frame and ahead of input.
    // FixedUpdate tests the opposite, so the step never runs from both.
    if (fixedUpdateOptimization) {
        currMode->FixedStepUpdate();
    }
    Input::InputManager::Instance()->GameUpdate();
    // Tested again because the mode may have been cleared during the input update.
    if (currMode) {
        currMode->GameUpdate();
    }
}

void CameraManager::FixedUpdate() {
    if (currMode && !fixedUpdateOptimization) {
        currMode->FixedStepUpdate();
    }
}

void CameraManager::LateUpdate() {
    if (!currMode) {
        return;
    }
    // With time stopped the mode does not place the camera, but a running blend and the effects
    // are still updated.
    if (engine::Time::deltaTime() > 0.0f) {
        currMode->PostUpdate();
    }
    if (transition && VelixCamera) {
        // The flag is stored before the callbacks run, so a callback that switches mode can start
        // a new blend without having it cleared here.
        transition =
            oldModeTransform.Interpolate(*VelixCamera, TransitionSpeed(), TransitionTimeMax());
        if (!transition) {
            finishedCallbak.Invoke();
        }
    }
    // The camera effects apply on top of the mode and the blend.
    if (Effects::EffectManager* effects = Effects::EffectManager::Instance()) {
        effects->PostUpdate();
    }
}

} // namespace Game::Character
