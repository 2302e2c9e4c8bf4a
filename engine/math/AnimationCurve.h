#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// What happens outside the time range of a clip or curve. Once and Clamp are one mode.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// Tangents are slopes in value per unit of time. Weights are kept for data round trips but
// evaluation is always unweighted Hermite.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight,
                       float outWeight)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent),
          inWeight(inWeight), outWeight(outWeight) {}
};

// Keys kept sorted by time; cubic Hermite between neighbours. An infinite tangent on either
// side of a segment holds the left key's value (a step).
class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorts the keys by time (keys at equal times keep their order).
    void SetKeys(std::vector<Keyframe> keys);
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range("Index out of bounds.").
    [[nodiscard]] const Keyframe& operator[](int index) const;

    // 0 without keys; the single key's value with one key.
    [[nodiscard]] float Evaluate(float time) const;

    // Inserts a key on the curve with tangents that follow its current slope.
    // Returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index, keeping its old time if another key holds the new one.
    // Returns the key's new index. Throws std::out_of_range("Index out of bounds.").
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range("Index out of bounds.").
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    // A straight line between two points (one key when the times are equal).
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                               float valueEnd);
    // Flat tangents at both ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                  float valueEnd);
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    [[nodiscard]] float WrapTime(float time) const;
    // Slope of the curve at time, 0 outside the keyed range.
    [[nodiscard]] float SlopeAt(float time) const;
    void CheckIndex(int index) const;

    std::vector<Keyframe> keys_;
};

} // namespace engine
