#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or shape cast. The collider pointer is valid until the collider is
// disabled or destroyed; keep a Ptr<Collider> to hold on to it longer.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;        // out of the hit surface, towards the caster
    float distance = 0.0f; // along the cast direction from its origin
    Collider* collider = nullptr;
    Vector3 barycentricCoordinate;
    int triangleIndex = -1; // mesh colliders only

    [[nodiscard]] Rigidbody* rigidbody() const;
    // The hit body's transform, or the collider's when it has no body.
    [[nodiscard]] Transform* transform() const;
};

} // namespace engine
