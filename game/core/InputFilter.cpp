/*
 * Smooths a two-axis input over a fixed number of samples, storing the weighted result in value.
 */
#include "game/core/InputFilter.h"

#include <algorithm>

namespace Game::Character::Input {

// Clamping precedes the cast, since a negative count would become a huge unsigned size.
InputFilter::InputFilter(int samplesNum, float coef)
    : samples(static_cast<std::size_t>(std::max(samplesNum, 0))), weightCoef(coef),
      numSamples(samplesNum) {}

void InputFilter::AddSample(const engine::Vector2& sample) {
    value = detail::AddAndAverage(samples, sample, weightCoef);
}

void InputFilter::Reset(const engine::Vector2& resetVal) {
    std::fill(samples.begin(), samples.end(), resetVal);
}

} // namespace Game::Character::Input
