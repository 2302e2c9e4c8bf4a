#include "game/camera/CameraCollision.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CollisionConfig.h"

namespace Game::Character::Collision {

engine::Ptr<CameraCollision> CameraCollision::instance;

void CameraCollision::Awake() {
    instance = this;
    Enabled = true;
    if (CameraManager* manager = CameraManager::Instance()) {
        velixCamera = manager->VelixCamera;
    }
    config = GetComponent<Config::CollisionConfig>();
}

void CameraCollision::Start() {
    if (!velixCamera) {
        if (CameraManager* manager = CameraManager::Instance()) {
            velixCamera = manager->VelixCamera;
        }
    }
    standartNeapClipPlane = Read("NearClipPlane", standartNeapClipPlane);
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

std::string CameraCollision::GetCollisionConfig() const {
    return config ? config->GetCurrentMode() : std::string();
}

float CameraCollision::Read(const char* key, float fallback) const {
    return config && config->IsFloat(key) ? config->GetFloat(key) : fallback;
}

float CameraCollision::GetRaycastTolerance() const {
    return Read("RaycastTolerance", 0.5f);
}
float CameraCollision::GetClipSpeed() const {
    return Read("ClipSpeed", 0.05f);
}
float CameraCollision::GetTargetClipSpeed() const {
    return Read("TargetClipSpeed", 0.1f);
}
float CameraCollision::GetReturnSpeed() const {
    return Read("ReturnSpeed", 0.4f);
}
float CameraCollision::GetReturnTargetSpeed() const {
    return Read("ReturnTargetSpeed", 0.1f);
}
float CameraCollision::GetHeadOffset() const {
    return Read("HeadOffset", 1.6f);
}

ViewCollision::CollisionClass
CameraCollision::GetCollisionClass(const engine::Collider& collider) const {
    const std::string* ignoreTag = config ? config->GetString("IgnoreCollisionTag") : nullptr;
    const std::string* transparentTag =
        config ? config->GetString("TransparentCollisionTag") : nullptr;
    return ViewCollision::GetCollisionClass(collider, ignoreTag ? *ignoreTag : "Player",
                                            transparentTag ? *transparentTag : "CameraTransparent");
}

} // namespace Game::Character::Collision
