/*
 * Simulates a wheel as a downward ray with a spring strut and a friction-limited tyre. Simulate
 * casts the ray, derives the load from the strut's length and speed, runs substeps that advance
 * wheel spin and contact speed together, and applies one averaged force to the body. The load caps
 * the tyre forces through the friction curves, so the suspension is solved first. Strut length and
 * contact carry over between steps for the damper, and the spin carries over for rpm and
 * GetWorldPose.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Sign(float value) {
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

} // namespace

// The mass a push along direction at point meets: 1 / (1/m + (r x d) . I^-1 (r x d)).
float WheelCollider::EffectiveMass(const Rigidbody& body, const Vector3& point,
                                   const Vector3& direction) {
    const detail::BodyState* state = body.state_;
    // Before the body is built there is no Bullet inertia to read, so plain mass stands in.
    if (state == nullptr || !state->built) {
        return body.mass();
    }
    const btRigidBody& rb = *state->rb();
    btVector3 arm = detail::ToBt(point) - rb.getWorldTransform().getOrigin();
    btVector3 turn = arm.cross(detail::ToBt(direction));
    // A push through the centre of mass has zero turn and meets the full mass; one that also spins
    // the body meets less.
    float inverse = rb.getInvMass() + turn.dot(rb.getInvInertiaTensorWorld() * turn);
    return inverse > 1e-12f ? 1.0f / inverse : body.mass();
}

// Returns the value before stiffness and load, which Simulate multiplies in. With the default
// curve, slip 0.2 gives 0.75 (t = 0.5), slip 0.6 also gives 0.75, and slip 0.8 or more gives 0.5.
float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    if (extremumSlip <= 0.0f) {
        return asymptoteValue;
    }
    if (s <= extremumSlip) {
        // Steepest at zero slip, flat at the extremum.
        float t = s / extremumSlip;
        return extremumValue * t * (2.0f - t);
    }
    // Also catches an asymptote that does not lie beyond the extremum, which would make the
    // divisor below zero or negative.
    if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) {
        return asymptoteValue;
    }
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    float smooth = t * t * (3.0f - 2.0f * t);
    return extremumValue + (asymptoteValue - extremumValue) * smooth;
}

WheelCollider::WheelCollider() {
    suspensionSpring_.spring = 35000.0f;
    suspensionSpring_.damper = 4500.0f;
    suspensionSpring_.targetPosition = 0.5f;
    sidewaysFriction_.extremumSlip = 0.2f;
    sidewaysFriction_.extremumValue = 1.0f;
    sidewaysFriction_.asymptoteSlip = 0.5f;
    sidewaysFriction_.asymptoteValue = 0.75f;
    extension_ = suspensionDistance_;
}

// Copies the settings but no motion: the new wheel is still, ungrounded and fully extended,
// whatever the source was doing.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Collider(other), center_(other.center_), radius_(other.radius_),
      suspensionDistance_(other.suspensionDistance_), suspensionSpring_(other.suspensionSpring_),
      forceAppPointDistance_(other.forceAppPointDistance_), mass_(other.mass_),
      wheelDampingRate_(other.wheelDampingRate_), forwardFriction_(other.forwardFriction_),
      sidewaysFriction_(other.sidewaysFriction_), motorTorque_(other.motorTorque_),
      brakeTorque_(other.brakeTorque_), steerAngle_(other.steerAngle_),
      substepThreshold_(other.substepThreshold_), substepsBelow_(other.substepsBelow_),
      substepsAbove_(other.substepsAbove_), extension_(other.suspensionDistance_) {}

void WheelCollider::SetRadius(float radius) {
    if (std::isfinite(radius)) {
        radius_ = std::max(1e-3f, radius);
    }
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (std::isfinite(distance)) {
        suspensionDistance_ = std::max(0.0f, distance);
        // A grounded wheel keeps its length until Simulate clamps it to the new travel.
        if (!grounded_) {
            extension_ = suspensionDistance_;
        }
    }
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    suspensionSpring_ = spring;
    suspensionSpring_.targetPosition = std::clamp(spring.targetPosition, 0.0f, 1.0f);
}

void WheelCollider::SetMass(float mass) {
    if (std::isfinite(mass)) {
        mass_ = std::max(1e-4f, mass);
    }
}

void WheelCollider::SetWheelDampingRate(float rate) {
    if (std::isfinite(rate)) {
        wheelDampingRate_ = std::max(0.0f, rate);
    }
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (std::isfinite(torque)) {
        brakeTorque_ = std::max(0.0f, torque);
    }
}

float WheelCollider::rpm() const {
    return angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        hit = WheelHit{};
        return false;
    }
    hit = hit_;
    return true;
}

Vector3 WheelCollider::WorldPosePosition() const {
    const Transform& t = *transform();
    return t.TransformPoint(center_) - t.up() * extension_;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = *transform();
    position = WorldPosePosition();
    // Applied right to left: spin about the axle first, then steer, then the object's rotation, so
    // the spin axis follows the steering.
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::up) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    substepThreshold_ = std::max(0.0f, speedThreshold);
    // At least 1, because Simulate divides the step by this count.
    substepsBelow_ = std::clamp(stepsBelowThreshold, 1, 100);
    substepsAbove_ = std::clamp(stepsAboveThreshold, 1, 100);
}

void WheelCollider::DescribeShape(StaticColliderShape& shape) const {
    shape.type = ColliderShapeType::Sphere;
    shape.center = center_;
    shape.radius = radius_;
}

void WheelCollider::Simulate(detail::PhysicsWorldImpl& world, Rigidbody& body, int wheelCount,
                             float step) {
    const Transform& t = *transform();
    const Vector3 up = t.up();
    const Vector3 top = t.TransformPoint(center_);
    const float r = radius_;
    const float travel = suspensionDistance_;
    // Solid disc, m r^2 / 2: 20 kg at 0.5 m gives 2.5. The floor keeps divisions by inertia
    // finite.
    const float inertia = std::max(0.5f * mass_ * r * r, 1e-4f);
    sprungMass_ = body.mass() / static_cast<float>(std::max(1, wheelCount));

    detail::PhysicsWorldImpl::QueryFilter filter;
    filter.layerMask = ~0;
    filter.hitTriggers = false;
    // The ray may start inside the chassis, so the wheel's own body is skipped.
    filter.skip = body.state_ != nullptr ? &body.state_->actor : nullptr;
    filter.collidesWithLayer = gameObject()->layer();
    RaycastHit ground;
    bool grounded = world.RaycastClosest(top, -up, travel + r, filter, &ground);

    if (!grounded) {
        grounded_ = false;
        // Forgetting the contact makes the damper rate start at 0 on landing rather than from a
        // stale length.
        hadContact_ = false;
        extension_ = travel;
        hit_ = WheelHit{};
        float torque = motorTorque_ - wheelDampingRate_ * angularVelocity_;
        angularVelocity_ += step * torque / inertia;
        // The brake takes at most this much speed and stops at zero, never reversing: 100 N m for
        // 0.02 s on inertia 2.5 takes 0.8 rad/s.
        float brake = brakeTorque_ * step / inertia;
        angularVelocity_ = std::fabs(angularVelocity_) <= brake
                               ? 0.0f
                               : angularVelocity_ - Sign(angularVelocity_) * brake;
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * step * Mathf::Rad2Deg, 360.0f);
        return;
    }

    // Suspension: the spring holds the sprung mass at the target extension.
    float extension = std::clamp(ground.distance - r, 0.0f, travel);
    // Positive while the strut lengthens, which lowers the load; a compressing strut raises it.
    // Needs step above zero.
    float rate = hadContact_ ? (extension - extension_) / step : 0.0f;
    extension_ = extension;
    hadContact_ = true;
    grounded_ = true;
    float target = suspensionSpring_.targetPosition * travel;
    // Carries the wheel's share of the weight, so the spring term is zero at the target. With
    // travel 0.3 and target 0.15, an extension of 0.1 adds 35000 * 0.05 = 1750 N.
    float preload = sprungMass_ * std::max(0.0f, Vector3::Dot(-world.gravity, up));
    float load =
        preload + suspensionSpring_.spring * (target - extension) - suspensionSpring_.damper * rate;
    // The ground cannot pull, so a fast-extending strut never drags the body down.
    load = std::max(0.0f, load);

    // Tyre frame on the ground.
    const Vector3 normal = ground.normal;
    Vector3 heading = Quaternion::AngleAxis(steerAngle_, up) * t.forward();
    Vector3 forward = (heading - normal * Vector3::Dot(heading, normal)).normalized();
    // A unit vector has squared length 1, so less than 0.5 means the heading had no usable part
    // along the ground.
    if (forward.sqrMagnitude() < 0.5f) {
        forward = t.forward();
    }
    Vector3 sideways = Vector3::Cross(normal, forward).normalized();

    Vector3 velocity = body.GetPointVelocity(ground.point);
    Rigidbody* under = ground.rigidbody();
    if (under != nullptr && under != &body) {
        // Slip is measured against the ground's own motion, so a car at rest on a moving platform
        // does not slide.
        velocity -= under->GetPointVelocity(ground.point);
    }
    float vx = Vector3::Dot(velocity, forward);
    float vy = Vector3::Dot(velocity, sideways);
    // How much of the body a push at the contact moves, per direction. The wheels of one body
    // push at the same time, so each corrects only its share of the slip in a step; taking
    // it all at once would rock the body from side to side.
    const float wheels = static_cast<float>(std::max(1, wheelCount));
    const float forwardShare = std::max(EffectiveMass(body, ground.point, forward) / wheels, 1e-3f);
    const float sideShare = std::max(EffectiveMass(body, ground.point, sideways) / wheels, 1e-3f);

    const float forwardGrip = forwardFriction_.stiffness * load;
    const float sideGrip = sidewaysFriction_.stiffness * load;
    // By default slow wheels get 5 finer steps below 5 m/s and 1 above; load and mass shares stay
    // fixed throughout.
    int substeps = std::fabs(vx) < substepThreshold_ ? substepsBelow_ : substepsAbove_;
    substeps = std::max(1, substeps);
    const float h = step / static_cast<float>(substeps);
    float sumX = 0.0f;
    float sumY = 0.0f;
    float forwardSlip = 0.0f;
    float sideSlip = 0.0f;
    for (int i = 0; i < substeps; ++i) {
        // Longitudinal: the force that keeps the tyre rolling, within its grip.
        float w = angularVelocity_;
        float drive = motorTorque_ - wheelDampingRate_ * w;
        // The brake opposes the spin, or for a still wheel the road speed, or else the drive; with
        // all three zero it does nothing.
        float direction = w != 0.0f ? Sign(w) : vx != 0.0f ? Sign(vx) : Sign(drive);
        float brake = brakeTorque_ * direction;
        // Slip speed removed per newton in one substep, by wheel and body together. Dividing by it
        // gives the force that makes the new w * r equal the new vx.
        float coupling = h * (r * r / inertia + 1.0f / forwardShare);
        float slipSpeed = w * r - vx;
        float rolling = (slipSpeed + h * r * (drive - brake) / inertia) / coupling;
        float nextW = w + h * (drive - brake - rolling * r) / inertia;
        float fx = 0.0f;
        if (brakeTorque_ > 0.0f && direction != 0.0f && nextW * direction < 0.0f) {
            // Locked: the tyre slides at full slip, never pushing the car backwards.
            float grip = (std::fabs(vx) < 0.1f ? forwardFriction_.extremumValue
                                               : forwardFriction_.Evaluate(1.0f)) *
                         forwardGrip;
            // Limited to the force that brings vx to zero within the substep. Below 0.1 m/s the
            // grip uses the curve's peak, so a nearly still wheel holds.
            fx = std::clamp(-vx * forwardShare / h, -grip, grip);
            nextW = 0.0f;
            forwardSlip = vx != 0.0f ? -Sign(vx) : 0.0f;
        } else {
            fx = rolling;
            float staticGrip = forwardFriction_.extremumValue * forwardGrip;
            // Beyond peak grip the tyre slides: friction comes from the curve at the current slip,
            // and the wheel speed is redone with that force.
            if (std::fabs(fx) > staticGrip) {
                float ratio = slipSpeed / std::max(std::fabs(vx), 1.0f);
                fx = Sign(fx) * forwardFriction_.Evaluate(ratio) * forwardGrip;
                nextW = w + h * (drive - brake - fx * r) / inertia;
                if (brakeTorque_ > 0.0f && nextW * direction < 0.0f) {
                    nextW = 0.0f;
                }
            }
            forwardSlip = std::clamp((nextW * r - vx) / std::max(std::fabs(vx), 1.0f), -1.0f, 1.0f);
        }
        // Lateral: the force that stops sideways sliding, within the grip at this slip angle.
        float slipAngle = std::atan2(std::fabs(vy), std::max(std::fabs(vx), 0.5f));
        // The angle is in radians: 1 m/s sideways at 5 m/s forward is about 0.197, just under the
        // default peak at 0.2.
        float lateralGrip = sidewaysFriction_.Evaluate(slipAngle) * sideGrip;
        float fy = std::clamp(-vy * sideShare / h, -lateralGrip, lateralGrip);
        sideSlip = std::atan2(vy, std::max(std::fabs(vx), 0.5f));
        // Both directions share one friction ellipse.
        float maxX = std::max(forwardFriction_.extremumValue * forwardGrip, 1e-3f);
        float maxY = std::max(sidewaysFriction_.extremumValue * sideGrip, 1e-3f);
        float ellipse = (fx / maxX) * (fx / maxX) + (fy / maxY) * (fy / maxY);
        if (ellipse > 1.0f) {
            // Shrinks both by one factor, keeping their direction: both at their maximum give 2,
            // so each is scaled by about 0.71.
            float scale = 1.0f / std::sqrt(ellipse);
            fx *= scale;
            fy *= scale;
        }
        angularVelocity_ = nextW;
        // A local forecast for the next substep; the body itself is pushed only by the single
        // force applied below.
        vx += fx / forwardShare * h;
        vy += fy / sideShare * h;
        sumX += fx;
        sumY += fy;
    }
    // The average over the whole step delivers the same impulse as the substeps did one by one.
    const float fx = sumX / static_cast<float>(substeps);
    const float fy = sumY / static_cast<float>(substeps);
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * step * Mathf::Rad2Deg, 360.0f);

    // The ground pushes back along its normal; the strut only carries it to the body.
    Vector3 force = normal * load + forward * fx + sideways * fy;
    // The offset changes the lever arm on the body only; the counterforce stays at the contact.
    Vector3 at = ground.point + up * forceAppPointDistance_;
    body.AddForceAtPosition(force, at);
    if (under != nullptr && under != &body && !under->isKinematic()) {
        under->AddForceAtPosition(-force, ground.point);
    }

    hit_.collider = ground.collider;
    hit_.point = ground.point;
    hit_.normal = normal;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = sideways;
    hit_.force = load;
    // Slips come from the last substep, not an average.
    hit_.forwardSlip = forwardSlip;
    hit_.sidewaysSlip = sideSlip;
}

} // namespace engine
