#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Game::Character::Input {

// The 3D twin of InputFilter, smoothing target positions of the camera modes.
class PositionFilter {
public:
    PositionFilter(int samplesNum, float coef);

    void AddSample(const engine::Vector3& sample);
    [[nodiscard]] engine::Vector3 GetValue() const { return value; }
    [[nodiscard]] const std::vector<engine::Vector3>& GetSamples() const { return samples; }
    // Every stored sample becomes resetVal, and so does the value at once.
    void Reset(const engine::Vector3& resetVal);

private:
    engine::Vector3 value;
    std::vector<engine::Vector3> samples;
    float weightCoef;
    int numSamples;
};

} // namespace Game::Character::Input
