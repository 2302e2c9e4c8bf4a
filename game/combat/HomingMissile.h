#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

// Steers an ability rocket: each physics step it flies forward at Speed and turns at most
// Turn degrees towards its target's centre; without a target (or once it is gone) it flies
// straight along its last direction, at first the crosshair's ray. It never homes on the
// player. The rocket's BallisticProjectile does the hit and the blast.
class HomingMissile : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    void TargetDetermination();
    void MoveToTarget();

    engine::Ptr<engine::Transform> TargetTransform;
    float Speed = 50.0f;
    // Degrees a physics step.
    float Turn = 30.0f;
    engine::Ptr<engine::Collider> targetCollider;
    engine::Ptr<engine::Rigidbody> rigidbodyMissile;
    engine::Vector3 currentRocketDirection = engine::Vector3::forward;
};
