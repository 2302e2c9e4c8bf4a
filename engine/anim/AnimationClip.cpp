/*
 * Keeps a clip's events, curves and root motion in order and answers questions about them at a
 * given time. Playing time arrives in seconds that may run past the clip's end: ClipTime folds it
 * into the clip for curve sampling, while SampleRootMotion and SendEvents work on a span between
 * two times so that repeated passes of a loop count. SampleAnimation evaluates each curve and
 * hands the value to ApplyBindingCurve, which tries a registered component property first and a
 * transform one second.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace engine {

// A negative length becomes 0, as in SetLength, because the std::clamp calls in ClipTime and
// SampleRootMotion need an upper bound of at least 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : Motion(std::move(name)), length_(length < 0.0f ? 0.0f : length), loop_(loop) {
    if (loop) {
        wrapMode_ = AnimationWrapMode::Loop;
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Kept in time order; events at the same time keep the order they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    // The given list may be in any order, so each event goes through AddEvent: events at 0.8 and
    // 0.2 end up as 0.2, 0.8.
    events_.clear();
    for (auto& e : events) {
        AddEvent(std::move(e));
    }
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property,
                             AnimationCurve curve) {
    // Counted for a replaced curve as well as a new one, so whoever compares curveEditCount() can
    // tell that pointers from FindCurve may be stale.
    ++curveEdits_;
    // Path, type and property together identify a curve, so setting the same three again replaces
    // it instead of adding a second one.
    auto found = std::find_if(curves_.begin(), curves_.end(), [&](const auto& binding) {
        return binding.path == path && binding.property == property && binding.type == type;
    });
    if (found != curves_.end()) {
        found->curve = std::move(curve);
    } else {
        // The braces follow the field order of AnimationCurveBinding, where type comes last, not
        // the order of the parameters.
        curves_.push_back(
            {std::move(path), std::move(property), std::move(curve), std::move(type)});
    }
    // Worked out again over all curves, since the replaced curve may have held the earliest key.
    // First keys at 0.5 and 0.2 give 0.2. Curves without keys do not count, and `keyed` keeps the
    // old value out of the minimum.
    bool keyed = false;
    for (const auto& binding : curves_) {
        if (!binding.curve.keys().empty()) {
            const float t = binding.curve.keys().front().time;
            firstKeyTime_ = keyed ? std::min(firstKeyTime_, t) : t;
            keyed = true;
        }
    }
    if (!keyed) {
        firstKeyTime_ = 0.0f;
    }
}

// The result points into curves_, so adding or clearing curves can invalidate it. With the default
// empty type, a curve stored under a component type is not found.
const AnimationCurve* AnimationClip::FindCurve(std::string_view path, std::string_view property,
                                               std::string_view type) const {
    for (const auto& binding : curves_) {
        if (binding.path == path && binding.property == property && binding.type == type) {
            return &binding.curve;
        }
    }
    return nullptr;
}

void AnimationClip::SetRootMotion(const Vector3& velocity, const Vector3& angularVelocityDegrees) {
    // Starting from a fresh RootMotion drops earlier keyed curves and their flag, which would
    // otherwise take precedence over these velocities.
    rootMotion_ = RootMotion{};
    rootMotion_.velocity = velocity;
    rootMotion_.angularVelocity = angularVelocityDegrees;
}

bool AnimationClip::hasRootMotion() const {
    return rootMotion_.keyed || rootMotion_.velocity.sqrMagnitude() > 0.0f ||
           rootMotion_.angularVelocity.sqrMagnitude() > 0.0f;
}

Vector3 AnimationClip::KeyedPosition(float clipTime) const {
    return {rootMotion_.positionX.Evaluate(clipTime), rootMotion_.positionY.Evaluate(clipTime),
            rootMotion_.positionZ.Evaluate(clipTime)};
}

// Keyed motion is averaged from its two ends alone: x going from 0 to 3 over 2 s gives 1.5,
// whatever path it takes between.
Vector3 AnimationClip::averageSpeed() const {
    if (!rootMotion_.keyed) {
        return rootMotion_.velocity;
    }
    if (length_ <= 0.0f) {
        return Vector3::zero;
    }
    return (KeyedPosition(length_) - KeyedPosition(0.0f)) / length_;
}

float AnimationClip::ClipTime(float time) const {
    if (length_ <= 0.0f) {
        return 0.0f;
    }
    if (loop_) {
        // fmod keeps the sign of time, so a negative result moves up by one length: -0.25 in a 1 s
        // clip gives 0.75. A time equal to the length wraps to 0 here, but stays at the length in
        // a clip that does not loop.
        float t = std::fmod(time, length_);
        return t < 0.0f ? t + length_ : t;
    }
    return std::clamp(time, 0.0f, length_);
}

void AnimationClip::SampleRootMotion(float fromTime, float toTime, Vector3& deltaPosition,
                                     Quaternion& deltaRotation) const {
    deltaPosition = Vector3::zero;
    deltaRotation = Quaternion::identity;
    // Clamping both ends shortens a span that crosses the end: on a 1 s clip, 0.9 to 1.3 counts as
    // 0.1 s and 1.3 to 1.5 as nothing.
    if (!loop_) {
        fromTime = std::clamp(fromTime, 0.0f, length_);
        toTime = std::clamp(toTime, 0.0f, length_);
    }
    const float span = toTime - fromTime;
    if (span == 0.0f) {
        return;
    }
    if (!rootMotion_.keyed) {
        deltaPosition = rootMotion_.velocity * span;
        deltaRotation = Quaternion::Euler(rootMotion_.angularVelocity * span);
        return;
    }
    if (length_ <= 0.0f) {
        return;
    }
    // Whole passes contribute the clip's full displacement each.
    auto displacement = [&](float t) {
        // floor, unlike truncation, keeps local inside the clip for negative times too: -0.25 on a
        // 1 s clip is pass -1 at 0.75.
        const float passes = std::floor(t / length_);
        const float local = t - passes * length_;
        return KeyedPosition(local) - KeyedPosition(0.0f) +
               (KeyedPosition(length_) - KeyedPosition(0.0f)) * passes;
    };
    auto turn = [&](float t) {
        const float passes = std::floor(t / length_);
        const float local = t - passes * length_;
        const AnimationCurve& r = rootMotion_.rotationY;
        return r.Evaluate(local) - r.Evaluate(0.0f) +
               (r.Evaluate(length_) - r.Evaluate(0.0f)) * passes;
    };
    if (loop_) {
        // Subtracting totals carries the movement across the seam. If z goes evenly from 0 to 2 in
        // 1 s, 0.9 to 1.1 gives 2.2 - 1.8 = 0.4 rather than a jump back.
        deltaPosition = displacement(toTime) - displacement(fromTime);
        deltaRotation = Quaternion::Euler(0.0f, turn(toTime) - turn(fromTime), 0.0f);
    } else {
        deltaPosition = KeyedPosition(toTime) - KeyedPosition(fromTime);
        deltaRotation = Quaternion::Euler(
            0.0f, rootMotion_.rotationY.Evaluate(toTime) - rootMotion_.rotationY.Evaluate(fromTime),
            0.0f);
    }
}

bool ApplyTransformCurve(Transform& transform, std::string_view property, float value) {
    auto axis = [&](std::string_view prefix) -> int {
        // Exactly a dot and one letter must follow the prefix, so "localEulerAnglesRaw.x" does not
        // match "localEulerAngles".
        if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
            property[prefix.size()] != '.') {
            return -1;
        }
        const char c = property.back();
        return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    };
    // `a` holds the axis from whichever spelling matched. The vector is read, changed in one
    // component and written back, so the other two axes keep their values.
    if (int a = axis("localPosition"); a >= 0 || (a = axis("m_LocalPosition")) >= 0) {
        Vector3 p = transform.localPosition();
        p[a] = value;
        transform.SetLocalPosition(p);
        return true;
    }
    if (int a = axis("localEulerAngles"); a >= 0 || (a = axis("localEulerAnglesRaw")) >= 0) {
        Vector3 e = transform.localEulerAngles();
        e[a] = value;
        transform.SetLocalEulerAngles(e);
        return true;
    }
    if (int a = axis("localScale"); a >= 0 || (a = axis("m_LocalScale")) >= 0) {
        Vector3 s = transform.localScale();
        s[a] = value;
        transform.SetLocalScale(s);
        return true;
    }
    return false;
}

bool ApplyBindingCurve(Transform& target, const AnimationCurveBinding& binding, float value) {
    // A typed binding that Apply does not take falls through to the transform, so it may still
    // name a property such as "localScale.x".
    if (!binding.type.empty() && target.gameObject() != nullptr &&
        AnimatedProperties::Apply(*target.gameObject(), binding.type, binding.property, value)) {
        return true;
    }
    return ApplyTransformCurve(target, binding.property, value);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    const float t = ClipTime(time);
    for (const auto& binding : curves_) {
        Transform* target =
            binding.path.empty() ? root.transform() : root.transform()->Find(binding.path);
        // A path that finds no object is skipped and the remaining curves still apply.
        if (target != nullptr) {
            ApplyBindingCurve(*target, binding, binding.curve.Evaluate(t));
        }
    }
}

void AnimationClip::SendEvents(GameObject& target, float fromTime, float toTime) const {
    if (length_ <= 0.0f || toTime <= fromTime || events_.empty()) {
        return;
    }
    Ptr<GameObject> alive(&target);
    // A copy: a receiver may change the clip's events.
    const std::vector<AnimationEvent> events = events_;
    for (const AnimationEvent& e : events) {
        int passes = 0;
        // With an event at 0 in a 1 s clip, 0.9 to 2.1 starts at k = 1 and finds times 1 and 2, so
        // two calls. k starts no lower than 0, and one event gets at most 64 calls per span.
        if (loop_) {
            // Every pass of the event's time in [fromTime, toTime).
            for (float k = std::max(0.0f, std::ceil((fromTime - e.time) / length_));
                 e.time + k * length_ < toTime && passes < 64; k += 1.0f) {
                // Rounding in the start value of k can land on a pass just before fromTime, which
                // lies outside this span.
                if (e.time + k * length_ >= fromTime) {
                    ++passes;
                }
            }
        } else {
            const bool inside = fromTime <= e.time && e.time < std::min(toTime, length_);
            // An event at or past the length fires in the span that reaches the end; `inside`
            // leaves it out because it stops short of length_. With both at 1, 0.9 to 1.05 fires
            // it and 1.05 to 1.2 does not.
            const bool atEnd = e.time >= length_ && fromTime < length_ && toTime >= length_;
            passes = inside || atEnd ? 1 : 0;
        }
        for (int i = 0; i < passes && alive; ++i) {
            std::any argument;
            switch (e.argument) {
            case AnimationEventArgument::Float:
                argument = e.floatParameter;
                break;
            case AnimationEventArgument::Int:
                argument = e.intParameter;
                break;
            case AnimationEventArgument::String:
                argument = e.stringParameter;
                break;
            case AnimationEventArgument::None:
                break;
            }
            bool received = false;
            const auto& components = target.components();
            // Goes by index and reads the size each round, since a called method could change the
            // component list and invalidate iterators.
            for (std::size_t n = 0; n < components.size(); ++n) {
                Component* component = components[n].get();
                if (component == nullptr || !component->isActiveAndEnabled()) {
                    continue;
                }
                try {
                    received |= component->CallMethod(
                        e.functionName,
                        e.argument == AnimationEventArgument::None ? nullptr : &argument);
                } catch (const std::bad_any_cast&) {
                    // A wrong parameter type counts as received, so the missing receiver error
                    // below is not logged on top of this one.
                    received = true;
                    Log::Error("AnimationEvent '" + e.functionName + "' on animation '" + name() +
                               "' has the wrong parameter type for '" + component->Type().name +
                               "'");
                }
                // The method may have destroyed the target, after which neither it nor its
                // component list can be touched.
                if (!alive) {
                    return;
                }
            }
            if (!received) {
                Log::Error("'" + target.name() + "' AnimationEvent '" + e.functionName +
                           "' on animation '" + name() +
                           "' has no receiver! Are you missing a component?");
            }
        }
    }
}

} // namespace engine
