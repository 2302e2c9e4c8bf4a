/*
 * Smooths 3D positions over a fixed number of samples with a weighted average.
 */
#include "game/input/PositionFilter.h"

#include "game/input/InputFilter.h"

#include <algorithm>

namespace Game::Character::Input {

PositionFilter::PositionFilter(int samplesNum, float coef)
    : samples(static_cast<std::size_t>(std::max(samplesNum, 0))), weightCoef(coef),
      numSamples(samplesNum) {}

void PositionFilter::AddSample(const engine::Vector3& sample) {
    value = detail::AddAndAverage(samples, sample, weightCoef);
}

void PositionFilter::Reset(const engine::Vector3& resetVal) {
    std::fill(samples.begin(), samples.end(), resetVal);
    // Filling the samples does not touch value, which only AddSample recomputes.
    AddSample(resetVal);
}

} // namespace Game::Character::Input
