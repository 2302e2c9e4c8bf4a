#pragma once

#include "game/camera/Perlin.h"

#include <vector>

namespace Game::Character::Utils {

// Fractal sums of Perlin noise. Every octave weight is lacunarity^−H, the same for all.
class FractalNoise {
public:
    FractalNoise(float inH, float inLacunarity, float inOctaves);

    [[nodiscard]] float HybridMultifractal(float x, float y, float offset) const;
    [[nodiscard]] float RidgedMultifractal(float x, float y, float offset, float gain) const;
    [[nodiscard]] float BrownianMotion(float x, float y) const;

private:
    std::vector<float> m_Exponent;
    int m_IntOctaves = 0;
    float m_Lacunarity = 0.0f;
    Perlin m_Noise;
    float m_Octaves = 0.0f;
};

} // namespace Game::Character::Utils
