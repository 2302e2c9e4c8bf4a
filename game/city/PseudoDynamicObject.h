#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// A scene object that stands still until something moves it: the first push turns it into a
// rigid body. For now the switch and the push; the animated objects and the speed limit come
// with the city.
class PseudoDynamicObject : public engine::Component {
public:
    // The first call adds a rigid body of BodyMass; every call applies `force` as an impulse
    // and `direction` as a torque impulse.
    void ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction);

    [[nodiscard]] bool IsDynamic() const;

    float BodyMass = 10.0f;

private:
    engine::Ptr<engine::Rigidbody> body;
};
