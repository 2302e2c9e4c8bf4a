#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

// Keeps a body hanging on another (a cape part, a trailer) from flying off: it follows the
// main body's velocity when it runs away and is put back at its distance when it strays.
class RigidBodySlowDown : public engine::Component {
public:
    void Start() override;
    void Update() override;

    float MaxSpeed = 3.0f;
    engine::Ptr<engine::Rigidbody> MainRigidbody;
    engine::Ptr<engine::Rigidbody> rigidbody;
    engine::Ptr<engine::Transform> parrantTransform;
    float StartDistanceToParant = 0.0f;
    float distanceToParrant = 0.0f;
};
