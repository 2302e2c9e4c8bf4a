/*
 * Works out how far the camera may stand from its look-at point, using settings from the collision
 * configuration on the same object. Awake builds the target query and the three distance
 * algorithms, and Start then applies the configured near clip plane. On each ProcessCollision call
 * the look-at point is corrected first, the free distance is measured from the corrected point,
 * and that distance selects the near clip plane. Settings that are not available fall back to
 * built-in values.
 */
#include "game/camera/CameraCollision.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/SimpleCollision.h"
#include "game/camera/SphericalCollision.h"
#include "game/camera/TargetCollision.h"
#include "game/camera/VolumetricCollision.h"

namespace Game::Character::Collision {

namespace {
namespace keys {

const Config::Key ClipSpeed{"ClipSpeed"};
const Config::Key CollisionAlgorithm{"CollisionAlgorithm"};
const Config::Key HeadOffset{"HeadOffset"};
const Config::Key IgnoreCollisionTag{"IgnoreCollisionTag"};
const Config::Key NearClipPlane{"NearClipPlane"};
const Config::Key RaycastTolerance{"RaycastTolerance"};
const Config::Key ReturnSpeed{"ReturnSpeed"};
const Config::Key ReturnTargetSpeed{"ReturnTargetSpeed"};
const Config::Key TargetClipSpeed{"TargetClipSpeed"};
const Config::Key TransparentCollisionTag{"TransparentCollisionTag"};

} // namespace keys
} // namespace

engine::Ptr<CameraCollision> CameraCollision::instance;

// Defined here because the unique_ptr members need the complete collision types, which the header
// only forward declares.
CameraCollision::CameraCollision() = default;
CameraCollision::~CameraCollision() = default;

void CameraCollision::Awake() {
    instance = this;
    Enabled = true;
    if (CameraManager* manager = CameraManager::Instance()) {
        velixCamera = manager->VelixCamera;
    }
    config = GetComponent<Config::CollisionConfig>();
    // The configuration has to be fetched before this, since each algorithm receives its pointer
    // at construction. It may be null when the object has no CollisionConfig.
    targetCollision = std::make_unique<TargetCollision>(config.get());
    simpleCollision = std::make_unique<SimpleCollision>(config.get());
    volumetricCollision = std::make_unique<VolumetricCollision>(config.get());
    sphericalCollision = std::make_unique<SphericalCollision>(config.get());
}

void CameraCollision::Start() {
    // A second attempt for the case where the camera manager or its camera was not available
    // during Awake.
    if (!velixCamera) {
        if (CameraManager* manager = CameraManager::Instance()) {
            velixCamera = manager->VelixCamera;
        }
    }
    // Passing the member itself as the fallback keeps its initial 0.01 when the configuration has
    // no float for the key.
    standartNeapClipPlane = Read(keys::NearClipPlane, standartNeapClipPlane);
    cameraNearClipPlanes = standartNeapClipPlane;
    if (velixCamera) {
        velixCamera->SetNearClipPlane(standartNeapClipPlane);
    }
}

void CameraCollision::SetCollisionConfig(const std::string& modeName) {
    if (config) {
        config->SetCameraMode(modeName);
    }
}

void CameraCollision::ProcessCollision(const engine::Vector3& cameraTarget,
                                       const engine::Vector3& targetHead,
                                       const engine::Vector3& dir, float distance,
                                       float& collisionTarget, float& collisionDistance) {
    // simpleCollision stands for all the algorithms, as Awake creates them together; before that,
    // or when disabled, the request passes through unchanged: factor 1 and the full distance. The
    // near clip plane still follows the distance.
    if (!Enabled || !simpleCollision) {
        collisionTarget = 1.0f;
        collisionDistance = distance;
        ControllCameraNearClipPlanes(distance);
        return;
    }
    collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
    const std::string* algorithm =
        config ? config->GetSelection(keys::CollisionAlgorithm) : nullptr;
    // A name the selection does not offer falls back to the simple ray.
    ViewCollision* view = simpleCollision.get();
    if (algorithm != nullptr && *algorithm == "Spherical") {
        view = sphericalCollision.get();
    } else if (algorithm != nullptr && *algorithm == "Volumetric") {
        view = volumetricCollision.get();
    }
    // Blends the head and the look-at point by the factor just found. With 1 the point stays at
    // cameraTarget; with 0.25 it lies a quarter of the way from the head to cameraTarget. The
    // distance must be measured from this point, not from the original one.
    const engine::Vector3 point =
        cameraTarget * collisionTarget + targetHead * (1.0f - collisionTarget);
    collisionDistance = view->Process(point, dir, distance);
    ControllCameraNearClipPlanes(collisionDistance);
}

// Leaves the look-at point and the near clip plane alone and returns only a distance. Without a
// camera there is no forward direction to query along, so the given distance comes back.
float CameraCollision::ProcessCollisionFromKelmor(const engine::Vector3& cameraTargetPosition,
                                                  float distance) {
    if (!Enabled || !simpleCollision || !velixCamera) {
        return distance;
    }
    return simpleCollision->Process(cameraTargetPosition, velixCamera->transform()->forward(),
                                    distance);
}

void CameraCollision::ControllCameraNearClipPlanes(float distance) {
    // The comparison is strict: at 1.9 the plane becomes 0.07, while at exactly 2.0 the standard
    // one applies.
    const float wanted = distance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes
                                                                   : standartNeapClipPlane;
    if (wanted != cameraNearClipPlanes) {
        cameraNearClipPlanes = wanted;
        if (velixCamera) {
            velixCamera->SetNearClipPlane(wanted);
        }
    }
}

std::string CameraCollision::GetCollisionConfig() const {
    return config ? config->GetCurrentMode() : std::string();
}

// The type check comes before GetFloat, so a missing configuration or a key that holds no float
// yields the fallback.
float CameraCollision::Read(const Config::Key& key, float fallback) const {
    return config && config->IsFloat(key) ? config->GetFloat(key) : fallback;
}

float CameraCollision::GetRaycastTolerance() const {
    return Read(keys::RaycastTolerance, 0.5f);
}
float CameraCollision::GetClipSpeed() const {
    return Read(keys::ClipSpeed, 0.05f);
}
float CameraCollision::GetTargetClipSpeed() const {
    return Read(keys::TargetClipSpeed, 0.1f);
}
float CameraCollision::GetReturnSpeed() const {
    return Read(keys::ReturnSpeed, 0.4f);
}
float CameraCollision::GetReturnTargetSpeed() const {
    return Read(keys::ReturnTargetSpeed, 0.1f);
}
float CameraCollision::GetHeadOffset() const {
    return Read(keys::HeadOffset, 1.6f);
}

// Each tag is looked up separately, so a configuration may replace one and keep the built-in name
// for the other.
ViewCollision::CollisionClass
CameraCollision::GetCollisionClass(const engine::Collider& collider) const {
    const std::string* ignoreTag = config ? config->GetString(keys::IgnoreCollisionTag) : nullptr;
    const std::string* transparentTag =
        config ? config->GetString(keys::TransparentCollisionTag) : nullptr;
    return ViewCollision::GetCollisionClass(collider, ignoreTag ? *ignoreTag : "Player",
                                            transparentTag ? *transparentTag : "CameraTransparent");
}

} // namespace Game::Character::Collision
