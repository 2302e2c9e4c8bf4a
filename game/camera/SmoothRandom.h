#pragma once

#include "engine/math/Vector3.h"

namespace Game::Character::Utils {

class FractalNoise;

// Smooth pseudo-random motion over the scene clock, for the camera shakes.
class SmoothRandom {
public:
    // Three fractal noise channels at time since start × 0.01 × speed.
    [[nodiscard]] static engine::Vector3 GetVector3(float speed);

private:
    [[nodiscard]] static const FractalNoise& Get();
};

} // namespace Game::Character::Utils
