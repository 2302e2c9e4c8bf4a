/*
 * Draws a rope by stepping a small state machine in Update. A shot stores its target, turns the
 * object towards it and calls Launch, which builds the curve and starts the clock. The state then
 * runs from increasing to straightening, and from there to decreasing for a hit or dragDecreasing
 * for a miss. A hit rope stays in decreasing, its end tracking the target, until Decrease or
 * Disable is called. The increasing and straightening phases share one startTime.
 */
#include "game/characters/Rope.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

#include <array>
#include <cmath>

namespace RopeNamespace {

using engine::Vector3;

void Rope::Bind() {
    if (bound) {
        return;
    }
    bound = true;
    lr = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lr.get()) {
        mat = line->sharedMaterial();
        // Binding hides the line, so it has to come before Launch shows it; the bound flag keeps a
        // later Start from hiding it through here.
        line->SetEnabled(false);
    }
}

void Rope::Start() {
    state = State::disabled;
    Bind();
}

Vector3 Rope::target() const {
    if (const engine::Transform* moving = movingTarget.get()) {
        // The offset is added in world axes and does not turn with the target. If the moving
        // target is gone, the static point is used instead.
        return moving->position() + offset;
    }
    return staticTarget;
}

bool Rope::RopeEnabled() const {
    const engine::LineRenderer* line = lr.get();
    return line != nullptr && line->enabled();
}

void Rope::FollowHand() {
    engine::Transform* t = transform();
    if (const engine::Transform* hand = HookPlaceholder.get()) {
        // The position comes first because the direction to the target is measured from it.
        t->SetPosition(hand->position());
    }
    const Vector3 toTarget = target() - t->position();
    // A zero vector has no direction to look in, so the old rotation stays.
    if (toTarget.sqrMagnitude() > 0.0f) {
        t->SetRotation(engine::Quaternion::LookRotation(toTarget));
    }
}

void Rope::Launch(float length, float incTime, float strTime) {
    increasingTime = incTime;
    straighteningTime = strTime;
    if (engine::LineRenderer* line = lr.get()) {
        line->SetPositions(maker.CreateCurve(length));
        line->SetEnabled(true);
    } else {
        // Without a line the curve is still built, so the maker's stored points match this shot.
        maker.CreateCurve(length);
    }
    startTime = engine::Time::time();
    state = State::increasing;
}

void Rope::ShootTarget(const Vector3& point, float incTime, float strTime, bool /*useDelay*/) {
    Bind();
    movingTarget = nullptr;
    staticTarget = point;
    FollowHand();
    const float length = Vector3::Distance(transform()->position(), point);
    // A target no more than 1 unit away starts no rope: state, clock and line stay as they were.
    if (length <= MinShootDistance) {
        return;
    }
    failShoot = false;
    Launch(length, incTime, strTime);
}

void Rope::ShootMovingTarget(engine::Transform* moving, const Vector3& targetOffset, float incTime,
                             float strTime, bool /*useDelay*/) {
    Bind();
    movingTarget = moving;
    offset = targetOffset;
    failShoot = false;
    FollowHand();
    Launch(Vector3::Distance(transform()->position(), target()), incTime, strTime);
}

void Rope::ShootFail(const Vector3& direction, float maxDistance, float incTime, float strTime,
                     bool /*useDelay*/) {
    Bind();
    failShoot = true;
    // A shot straight up has no horizontal bound: the line needs a finite end.
    if (!std::isfinite(maxDistance) || maxDistance > MaxFailDistance) {
        maxDistance = MaxFailDistance;
    }
    engine::Transform* t = transform();
    // FollowHand is not used here, since target() would still give the previous shot's target.
    if (const engine::Transform* hand = HookPlaceholder.get()) {
        t->SetPosition(hand->position());
    }
    if (direction.sqrMagnitude() > 0.0f) {
        t->SetRotation(engine::Quaternion::LookRotation(direction));
    }
    // The missed rope hangs off its own object, so it keeps pointing where it was shot.
    movingTarget = t;
    // target() becomes the rope's own position plus this offset, so the end moves along with the
    // hand while the direction stays fixed. The direction must have unit length for the end to lie
    // at maxDistance.
    offset = direction * maxDistance;
    Launch(maxDistance, incTime, strTime);
}

void Rope::Disable() {
    state = State::disabled;
    if (engine::LineRenderer* line = lr ? lr.get() : GetComponent<engine::LineRenderer>()) {
        line->SetEnabled(false);
    }
}

void Rope::Decrease() {
    // The shrink is timed from this moment, not from the launch.
    startTime = engine::Time::time();
    state = State::dragDecreasing;
}

void Rope::SetRopeExpandProgress(float n) {
    if (engine::Material* material = mat.get()) {
        material->SetFloat("_Progress", n);
    }
}

void Rope::Update() {
    if (state == State::disabled || state == State::fail) {
        return;
    }
    FollowHand();
    const float now = engine::Time::time();
    engine::LineRenderer* line = lr.get();
    switch (state) {
    case State::increasing:
        // A duration of zero would divide by zero, so it counts as finished at once. With 0.5
        // seconds, 0.2 seconds after launch gives 0.4.
        t = increasingTime > 0.0f ? engine::Mathf::Clamp01((now - startTime) / increasingTime)
                                  : 1.0f;
        SetRopeExpandProgress(t);
        if (t >= 1.0f) {
            state = State::straightening;
        }
        break;
    case State::straightening:
        // The growing time is subtracted because startTime is still the launch: with both times at
        // 0.5 and a launch at 10, the clock at 10.75 gives 0.5.
        t = straighteningTime > 0.0f
                ? engine::Mathf::Clamp01((now - startTime - increasingTime) / straighteningTime)
                : 1.0f;
        if (line != nullptr) {
            line->SetPositions(maker.straighteningPoints(t));
        }
        if (t >= 1.0f) {
            if (line != nullptr) {
                // The curve is replaced by two points, so from here on moving point 1 is enough to
                // follow the target. Points are local, which makes zero the hand end.
                const std::array<Vector3, 2> taut{Vector3::zero,
                                                  transform()->InverseTransformPoint(target())};
                line->SetPositions(taut);
            }
            state = failShoot ? State::dragDecreasing : State::decreasing;
        }
        break;
    case State::decreasing:
        if (line != nullptr && line->positionCount() >= 2) {
            line->SetPosition(1, transform()->InverseTransformPoint(target()));
        }
        break;
    case State::dragDecreasing:
        t = dragDecreasingTime > 0.0f
                ? engine::Mathf::Clamp01((now - startTime) / dragDecreasingTime)
                : 1.0f;
        // Progress runs backwards from 1 to 0, and the line is hidden once it gets there.
        SetRopeExpandProgress(1.0f - t);
        if (t >= 1.0f) {
            Disable();
        }
        break;
    case State::disabled:
    case State::fail:
        break;
    }
}

} // namespace RopeNamespace
