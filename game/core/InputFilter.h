#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>
#include <vector>

namespace Game::Character::Input {

namespace detail {

// Shifts the new sample in at the front and averages all but the oldest stored sample.
template <class V> inline V AddAndAverage(std::vector<V>& samples, const V& sample, float coef) {
    if (samples.empty()) {
        return sample;
    }
    std::rotate(samples.rbegin(), samples.rbegin() + 1, samples.rend());
    samples.front() = sample;
    V sum{};
    float weights = 0.0f;
    float weight = 1.0f;
    const std::size_t counted = samples.size() > 1 ? samples.size() - 1 : 1;
    for (std::size_t k = 0; k < counted; ++k) {
        sum += samples[k] * weight;
        weights += weight;
        weight *= coef;
    }
    return sum / weights;
}

} // namespace detail

// Weighted moving average of 2D samples. The newest n − 1 of the n stored samples count, with
// weights 1, c, c², …; so 10 samples with c = 1 average the newest 9.
class InputFilter {
public:
    InputFilter(int samplesNum, float coef);

    void AddSample(const engine::Vector2& sample);
    [[nodiscard]] engine::Vector2 GetValue() const { return value; }
    [[nodiscard]] const std::vector<engine::Vector2>& GetSamples() const { return samples; }
    // Every stored sample becomes resetVal; the value follows at the next sample.
    void Reset(const engine::Vector2& resetVal);

private:
    engine::Vector2 value;
    std::vector<engine::Vector2> samples;
    float weightCoef;
    int numSamples;
};

} // namespace Game::Character::Input
