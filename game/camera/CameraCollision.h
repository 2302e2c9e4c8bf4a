#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/camera/ViewCollision.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class Collider;
struct Vector3;
} // namespace engine

namespace Game::Character::Config {
class CollisionConfig;
class Key;
} // namespace Game::Character::Config

namespace Game::Character::Collision {

class SimpleCollision;
class SphericalCollision;
class VolumetricCollision;
class TargetCollision;

// Keeps the camera and its look-at point out of walls: answers how far the camera may stand
// from the look-at point and how far that point must move toward the head, and switches the
// camera's near clip plane while the camera is close. The algorithm measuring the free
// distance is the configuration's "CollisionAlgorithm".
class CameraCollision : public engine::Component {
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    CameraCollision();
    ~CameraCollision() override;

    [[nodiscard]] static CameraCollision* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // Switches the collision configuration mode by name (blending over its transition time).
    void SetCollisionConfig(const std::string& modeName);
    [[nodiscard]] std::string GetCollisionConfig() const;
    void Enable(bool status) { Enabled = status; }

    // `dir` is the view direction: the camera stands at cameraTarget − dir × distance.
    // collisionTarget: 1 keeps the look-at point, less pulls it toward the head;
    // collisionDistance: the free distance.
    void ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                          const engine::Vector3& dir, float distance, float& collisionTarget,
                          float& collisionDistance);
    // One simple query along the camera's forward, for modes keeping their own look-at point.
    [[nodiscard]] float ProcessCollisionFromKelmor(const engine::Vector3& cameraTargetPosition,
                                                   float distance);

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
    [[nodiscard]] float Read(const Config::Key& key, float fallback) const;
    // The near clip is written only when it changes.
    void ControllCameraNearClipPlanes(float distance);

    static engine::Ptr<CameraCollision> instance;

    engine::Ptr<engine::Camera> velixCamera;
    engine::Ptr<Config::CollisionConfig> config;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    float standartNeapClipPlane = 0.01f;
    float cameraNearClipPlanes = 0.01f;
};

} // namespace Game::Character::Collision
