#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Index of the segment [keys[i], keys[i + 1]) holding time; the last index at or past the end.
std::size_t SegmentAt(const std::vector<Keyframe>& keys, float time) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    if (after == keys.begin()) {
        return 0;
    }
    return static_cast<std::size_t>(after - keys.begin()) - 1;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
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
    const std::size_t i = SegmentAt(keys_, time);
    if (i + 1 >= keys_.size()) {
        return keys_.back().value;
    }
    const Keyframe& k0 = keys_[i];
    const Keyframe& k1 = keys_[i + 1];
    const float dt = k1.time - k0.time;
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return k0.value;
    }
    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float b = t3 - 2.0f * t2 + t;
    const float c = t3 - t2;
    const float d = -2.0f * t3 + 3.0f * t2;
    return a * k0.value + b * m0 + c * m1 + d * k1.value;
}

float AnimationCurve::SlopeAt(float time) const {
    if (keys_.size() < 2 || time < keys_.front().time || time > keys_.back().time) {
        return 0.0f;
    }
    std::size_t i = SegmentAt(keys_, time);
    if (i + 1 >= keys_.size()) {
        return keys_.back().inTangent;
    }
    const Keyframe& k0 = keys_[i];
    const Keyframe& k1 = keys_[i + 1];
    const float dt = k1.time - k0.time;
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return 0.0f;
    }
    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    // Derivative of the Hermite basis, per unit of time.
    const float da = 6.0f * t2 - 6.0f * t;
    const float db = 3.0f * t2 - 4.0f * t + 1.0f;
    const float dc = 3.0f * t2 - 2.0f * t;
    return (da * k0.value + db * m0 + dc * m1 - da * k1.value) / dt;
}

int AnimationCurve::AddKey(float time, float value) {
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
    Keyframe moved = key;
    const float oldTime = keys_[static_cast<std::size_t>(index)].time;
    keys_.erase(keys_.begin() + index);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), moved, EarlierKey);
    if (at != keys_.end() && at->time == moved.time) {
        moved.time = oldTime;
    }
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
    return EaseInOut(timeStart, value, timeEnd, value);
}

} // namespace engine
