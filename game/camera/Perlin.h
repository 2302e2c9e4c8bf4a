#pragma once

#include <array>

namespace Game::Character::Utils {

// Classic gradient noise (B = 256 lattice, N = 4096 offset). The tables are drawn from the
// world's random generator, so a run repeats; the 2D gradients lie on the diagonal.
class Perlin {
public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;

    Perlin();

    [[nodiscard]] float Noise(float arg) const;
    [[nodiscard]] float Noise(float x, float y) const;
    [[nodiscard]] float Noise(float x, float y, float z) const;

private:
    std::array<float, B + B + 2> g1{};
    std::array<std::array<float, 2>, B + B + 2> g2{};
    std::array<std::array<float, 3>, B + B + 2> g3{};
    std::array<int, B + B + 2> p{};
};

} // namespace Game::Character::Utils
