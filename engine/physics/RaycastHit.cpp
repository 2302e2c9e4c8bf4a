/*
 * Finds the body and transform behind a hit from its collider pointer alone; a hit without a
 * collider gives null for both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (collider == nullptr) {
        return nullptr;
    }
    Rigidbody* body = collider->attachedRigidbody();
    return body != nullptr ? body->transform() : collider->transform();
}

} // namespace engine
