/*
 * Stores colour and alpha keys in two separately sorted lists and samples them at a given time.
 * The setters do the sorting, and Evaluate depends on it because the shared template finds the
 * surrounding keys by binary search. Each list is sampled on its own, so the two may differ in
 * length and key times.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Blends or picks among sorted keys; value(key) reads what a key carries.
template <class Key, class T, class ValueOf, class Mix>
T EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, T fallback,
               ValueOf value, Mix mix) {
    if (keys.empty()) {
        return fallback;
    }
    // The two end checks leave a time strictly between the first and last key, so the search below
    // finds a key that has another before it.
    if (time <= keys.front().time) {
        return value(keys.front());
    }
    if (time >= keys.back().time) {
        return value(keys.back());
    }
    // First key at or after time.
    const auto next = std::lower_bound(keys.begin(), keys.end(), time,
                                       [](const Key& k, float t) { return k.time < t; });
    if (mode == GradientMode::Fixed || next->time == time) {
        return value(*next);
    }
    const auto previous = next - 1;
    // The divisor cannot be 0, as previous lies before time and next after it. Keys at 0.2 and 0.6
    // sampled at 0.3 give t = 0.25.
    const float t = (time - previous->time) / (next->time - previous->time);
    return mix(value(*previous), value(*next), t);
}

} // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}, alphaKeys_{{1.0f, 0.0f},
                                                                         {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    colorKeys_ = std::move(colorKeys);
    // A stable sort keeps keys with equal times in the order given. Two keys at 0.5 thus form a
    // hard step: blending runs up to the first and continues from the second.
    std::stable_sort(
        colorKeys_.begin(), colorKeys_.end(),
        [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    alphaKeys_ = std::move(alphaKeys);
    // Stable for the same reason as the colour keys.
    std::stable_sort(
        alphaKeys_.begin(), alphaKeys_.end(),
        [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color result = EvaluateKeys(
        colorKeys_, time, mode, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Replaces whatever alpha the colour keys carried; their alpha never reaches the result.
    result.a = EvaluateKeys(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    return result;
}

} // namespace engine
