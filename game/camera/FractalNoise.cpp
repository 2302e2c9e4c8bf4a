/*
 * Sums octaves of Perlin noise, multiplying the coordinates by the lacunarity from one octave to
 * the next. The hybrid and Brownian sums add the fractional part of the octave count as a partly
 * weighted last octave; the ridged sum uses whole octaves only.
 */
#include "game/camera/FractalNoise.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Game::Character::Utils {

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves)
    : m_IntOctaves(static_cast<int>(inOctaves)), m_Lacunarity(inLacunarity), m_Octaves(inOctaves) {
    // The extra entry serves the fractional octave: 3.5 octaves need four weights. H = 1 with
    // lacunarity 2 makes each of them 0.5.
    m_Exponent.assign(static_cast<std::size_t>(m_IntOctaves) + 1, std::pow(m_Lacunarity, -inH));
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (m_Noise.Noise(x, y) + offset) * m_Exponent[0];
    float weight = result;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    int i = 1;
    for (; i < m_IntOctaves; ++i) {
        // The weight carries the product of earlier signals, capped at 1, so weak areas stay
        // smooth: a weight of 0.6 and a signal of 0.5 add 0.3 and leave 0.3 for the next octave.
        weight = std::min(weight, 1.0f);
        const float signal = (m_Noise.Noise(x, y) + offset) * m_Exponent[i];
        result += weight * signal;
        weight *= signal;
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    result += remainder * m_Noise.Noise(x, y) * m_Exponent[static_cast<std::size_t>(i)];
    return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    // With a positive offset, ridges peak where the noise crosses zero: offset 1 and noise 0.2
    // give 0.8, squared 0.64.
    float signal = offset - std::fabs(m_Noise.Noise(x, y));
    signal *= signal;
    float result = signal;
    for (int i = 1; i < m_IntOctaves; ++i) {
        x *= m_Lacunarity;
        y *= m_Lacunarity;
        const float weight = engine::Mathf::Clamp01(signal * gain);
        signal = offset - std::fabs(m_Noise.Noise(x, y));
        signal *= signal;
        signal *= weight;
        result += signal * m_Exponent[static_cast<std::size_t>(i)];
    }
    return result;
}

float FractalNoise::BrownianMotion(float x, float y) const {
    float value = 0.0f;
    int octave = 0;
    for (; octave < m_IntOctaves; ++octave) {
        value += m_Noise.Noise(x, y) * m_Exponent[static_cast<std::size_t>(octave)];
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    // The loop leaves octave at m_IntOctaves, the index of the extra weight.
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    value += remainder * m_Noise.Noise(x, y) * m_Exponent[static_cast<std::size_t>(octave)];
    return value;
}

} // namespace Game::Character::Utils
