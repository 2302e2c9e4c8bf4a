/*
 * Applies a damped spring as equal and opposite impulses before each step rather than through a
 * Bullet constraint, which Build clears.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

void SpringJoint::Build(detail::JointBuild& build) {
    build.constraint.reset();
}

void SpringJoint::BeforeStep(detail::JointBuild& build, float step) {
    btRigidBody& a = *build.bodyA;
    btRigidBody& b = *build.bodyB;
    btVector3 pointA = a.getWorldTransform() * build.frameA.getOrigin();
    // Without build.b, frameB's origin is already a world position.
    btVector3 pointB = build.b != nullptr ? b.getWorldTransform() * build.frameB.getOrigin()
                                          : build.frameB.getOrigin();
    btVector3 delta = pointB - pointA;
    float distance = delta.length();
    // Cleared first, so the early returns below leave zero force.
    build.pushForce = 0.0f;
    if (distance < 1e-6f) {
        return;
    }
    btVector3 direction = delta / distance;
    float low = std::min(minDistance_, maxDistance_);
    float high = std::max(minDistance_, maxDistance_);
    float excess = 0.0f;
    if (distance > high + tolerance_) {
        // The tolerance only decides whether the spring acts: with high 1 and tolerance 0.025,
        // distance 1.03 gives excess 0.03, not 0.005.
        excess = distance - high;
    } else if (distance < low - tolerance_) {
        excess = distance - low;
    }
    if (excess == 0.0f) {
        return;
    }
    btVector3 relativeA = pointA - a.getWorldTransform().getOrigin();
    btVector3 relativeB = pointB - b.getWorldTransform().getOrigin();
    // Positive while the anchors move apart, which adds to a pull and weakens a push.
    float closing = (b.getVelocityInLocalPoint(relativeB) - a.getVelocityInLocalPoint(relativeA))
                        .dot(direction);
    float force = spring_ * excess + damper_ * closing;
    build.pushForce = std::fabs(force);
    btVector3 impulse = direction * (force * step);
    a.applyImpulse(impulse, relativeA);
    b.applyImpulse(-impulse, relativeB);
    a.activate(true);
    if (build.b != nullptr) {
        b.activate(true);
    }
}

} // namespace engine
