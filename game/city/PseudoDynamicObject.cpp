#include "game/city/PseudoDynamicObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void PseudoDynamicObject::ReplaceOnDynamic(const engine::Vector3& force,
                                           const engine::Vector3& direction) {
    if (!body) {
        body = GetComponent<engine::Rigidbody>();
        if (!body) {
            body = gameObject()->AddComponent<engine::Rigidbody>();
            body->SetMass(BodyMass);
        }
        body->SetIsKinematic(false);
    }
    body->AddForce(force, engine::ForceMode::Impulse);
    body->AddTorque(direction, engine::ForceMode::Impulse);
}

bool PseudoDynamicObject::IsDynamic() const {
    return body.get() != nullptr;
}
