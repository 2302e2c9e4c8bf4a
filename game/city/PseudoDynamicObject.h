#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody;
}

// A static city prop (a bin, a bench, a lamp) that becomes a rigid body of its own when hit
// hard enough, and stands back in its place, static again, once its sector was stashed.
class PseudoDynamicObject : public engine::Component {
public:
    static constexpr float RigidbodyClampSpeedPeriod = 5.0f;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

    // The first call adds a rigid body of BodyMass and starts the speed clamp; every call
    // applies `force` as an impulse and `direction` as a torque impulse. Explosions, the
    // super kick and the rope drag call it, as does a hard enough collision.
    void ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction);

    [[nodiscard]] bool IsDynamic() const { return alreadyDynamic; }

    int BodyMass = 100;
    // The collision impulse (N s) that knocks it loose.
    float StayImpulse = 1000.0f;
    float MaxVelocity = 75.0f;
    // Has an animation to stop while it flies.
    bool isAnimated = false;
    bool IsDebug = false;

    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    engine::Ptr<engine::Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;

private:
    void SetAnimated(bool playing);

    engine::RoutineHandle clamp;
};
