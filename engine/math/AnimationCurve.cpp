/*
 * Stores keyframes in time order and evaluates the curve through them. Evaluate first folds the
 * time into the keyed range with WrapTime, then SegmentAt finds the two surrounding keys and a
 * cubic Hermite blend gives the value. SlopeAt uses the same segment for the derivative, which
 * AddKey needs for the tangents of a new key. The searches are binary, so each edit has to leave
 * keys_ sorted.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Looks at time alone, so sorting and searching share one order and keys at equal times count as
// equivalent.
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// The Hermite segment from k0 to k1 that holds a time; k1 is null at or past the last key.
struct Segment {
    // Points into the caller's vector, so a Segment is valid only until the keys change.
    const Keyframe* k0 = nullptr;
    const Keyframe* k1 = nullptr;
    float dt = 0.0f;
    // Tangents scaled to the segment's length.
    float m0 = 0.0f;
    float m1 = 0.0f;
    // 0..1 along the segment.
    float t = 0.0f;

    // An infinite tangent on either side holds k0's value.
    [[nodiscard]] bool Stepped() const { return !std::isfinite(m0) || !std::isfinite(m1); }
};

// keys is not empty.
Segment SegmentAt(const std::vector<Keyframe>& keys, float time) {
    // Finds the first key strictly later than time, so a time exactly on a key starts the segment
    // at that key with t = 0. Among keys at equal times the last becomes k0, which keeps dt above
    // zero for times inside the range.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i =
        after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
    Segment segment;
    segment.k0 = &keys[i];
    if (i + 1 >= keys.size()) {
        return segment;
    }
    segment.k1 = &keys[i + 1];
    segment.dt = segment.k1->time - segment.k0->time;
    // Tangents are per unit of time but the blend runs over 0..1. For keys at 2 and 4 with an
    // outTangent of 3, m0 is 6, and time 2.5 gives t = 0.25.
    segment.m0 = segment.k0->outTangent * segment.dt;
    segment.m1 = segment.k1->inTangent * segment.dt;
    segment.t = (time - segment.k0->time) / segment.dt;
    return segment;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Keys at equal times are all kept here, unlike in AddKey, and make the curve jump at that
    // time.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("Index out of bounds.");
    }
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[static_cast<std::size_t>(index)];
}

// Needs at least one key. A time equal to the last key's is returned unchanged, so Loop reaches
// the end value there. With keys from 1 to 3, time 3.5 becomes 1.5 under Loop and 2.5 under
// PingPong.
float AnimationCurve::WrapTime(float time) const {
    const float begin = keys_.front().time;
    const float end = keys_.back().time;
    const float length = end - begin;
    WrapMode mode = WrapMode::Clamp;
    if (time < begin) {
        mode = preWrapMode;
    } else if (time > end) {
        mode = postWrapMode;
    } else {
        return time;
    }
    // All keys share one time, so there is no range to repeat.
    if (length <= 0.0f) {
        return begin;
    }
    switch (mode) {
    case WrapMode::Loop:
        return Mathf::Repeat(time - begin, length) + begin;
    case WrapMode::PingPong:
        return Mathf::PingPong(time - begin, length) + begin;
    default:
        return Mathf::Clamp(time, begin, end);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (keys_.size() == 1) {
        return keys_.front().value;
    }
    time = WrapTime(time);
    const Segment s = SegmentAt(keys_, time);
    if (s.k1 == nullptr) {
        return keys_.back().value;
    }
    // Must come before the blend: at t = 0 an infinite tangent would be multiplied by zero and
    // give NaN.
    if (s.Stepped()) {
        return s.k0->value;
    }
    const float t2 = s.t * s.t;
    const float t3 = t2 * s.t;
    // Weights of the start value, start tangent, end tangent and end value. At t = 0.5 they are
    // 0.5, 0.125, -0.125 and 0.5, so flat tangents between 0 and 10 give 5.
    const float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float b = t3 - 2.0f * t2 + s.t;
    const float c = t3 - t2;
    const float d = -2.0f * t3 + 3.0f * t2;
    return a * s.k0->value + b * s.m0 + c * s.m1 + d * s.k1->value;
}

float AnimationCurve::SlopeAt(float time) const {
    if (keys_.size() < 2 || time < keys_.front().time || time > keys_.back().time) {
        return 0.0f;
    }
    const Segment s = SegmentAt(keys_, time);
    if (s.k1 == nullptr) {
        // No segment starts at the last key, so the slope arriving there is used.
        return keys_.back().inTangent;
    }
    if (s.Stepped()) {
        return 0.0f;
    }
    const float t2 = s.t * s.t;
    // Derivative of the Hermite basis, per unit of time.
    const float da = 6.0f * t2 - 6.0f * s.t;
    const float db = 3.0f * t2 - 4.0f * s.t + 1.0f;
    const float dc = 3.0f * t2 - 2.0f * s.t;
    // The end value's weight has the derivative -da, since the two value weights add up to 1.
    // Dividing by dt turns change per t into change per unit of time.
    return (da * s.k0->value + db * s.m0 + dc * s.m1 - da * s.k1->value) / s.dt;
}

int AnimationCurve::AddKey(float time, float value) {
    // Read before inserting, because the new key would change the segment being measured.
    const float slope = SlopeAt(time);
    return AddKey(Keyframe{time, value, slope, slope});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // Copied because key may refer to an element of keys_, which the erase below would shift or
    // destroy.
    Keyframe moved = key;
    const float oldTime = keys_[static_cast<std::size_t>(index)].time;
    // Removed before the search so that the key can't collide with its own old time.
    keys_.erase(keys_.begin() + index);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), moved, EarlierKey);
    if (at != keys_.end() && at->time == moved.time) {
        moved.time = oldTime;
    }
    // Searches again, as the time may have been put back. With keys at 0, 1 and 2, moving the
    // first to 2 leaves it at 0 with the new value and tangents, and returns 0.
    const auto place = std::lower_bound(keys_.begin(), keys_.end(), moved, EarlierKey);
    const auto inserted = keys_.insert(place, moved);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    // Equal times were handled above, so this can't divide by zero.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, tangent},
                          Keyframe{timeEnd, valueEnd, tangent, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f},
                          Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // Equal end values with flat tangents blend to that same value throughout.
    return EaseInOut(timeStart, value, timeEnd, value);
}

} // namespace engine
