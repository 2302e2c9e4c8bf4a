#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

// Keeps the flying body from tunnelling: each step a ray along the step's movement stops the
// body just before a solid it would have passed, and tells a trigger it would have skipped.
class DontGoThroughThings : public engine::Component {
public:
    static constexpr float minDeltaTime = 0.3f;

    void Start() override;
    void FixedUpdate() override;

    bool sendTriggerMessage = false;
    engine::LayerMask layerMask = -1;
    float skinWidth = 0.1f;
    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float previousTime = 0.0f;
    engine::Vector3 previousPosition;
    engine::Ptr<engine::Rigidbody> myRigidbody;
    engine::Ptr<engine::Collider> myCollider;
    engine::Ptr<Game::Character::CharacterController::AnimationController> controller;
    engine::Vector3 offset;
};
