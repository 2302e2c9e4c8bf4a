#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/camera/ViewCollision.h"

#include <string>

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::Collision {

// Keeps the camera and its look-at point out of walls. For now the parts the camera core and
// the input read: the instance, the switch, the head offset, the classification and the
// configuration; the distance algorithms come with the third-person camera.
class CameraCollision : public engine::Component {
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    [[nodiscard]] static CameraCollision* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // Switches the collision configuration mode by name (blending over its transition time).
    void SetCollisionConfig(const std::string& modeName);
    [[nodiscard]] std::string GetCollisionConfig() const;
    void Enable(bool status) { Enabled = status; }

    [[nodiscard]] float GetRaycastTolerance() const;
    [[nodiscard]] float GetClipSpeed() const;
    [[nodiscard]] float GetTargetClipSpeed() const;
    [[nodiscard]] float GetReturnSpeed() const;
    [[nodiscard]] float GetReturnTargetSpeed() const;
    // The height of the head above the target.
    [[nodiscard]] float GetHeadOffset() const;
    [[nodiscard]] ViewCollision::CollisionClass
    GetCollisionClass(const engine::Collider& collider) const;

    bool Enabled = true;

private:
    [[nodiscard]] float Read(const char* key, float fallback) const;

    static engine::Ptr<CameraCollision> instance;

    engine::Ptr<engine::Camera> velixCamera;
    engine::Ptr<Config::CollisionConfig> config;
    float standartNeapClipPlane = 0.01f;
    float cameraNearClipPlanes = 0.01f;
};

} // namespace Game::Character::Collision
