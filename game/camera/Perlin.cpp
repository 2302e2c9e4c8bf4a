/*
 * Computes smooth noise in one, two or three dimensions from random gradients at whole-number
 * lattice points. The constructor draws the gradients and shuffles a permutation once, and Noise
 * only reads them. A lookup splits each coordinate into a cell and a fraction, picks the gradients
 * of the cell's corners through p, multiplies them with the offsets from those corners and blends
 * the results along one axis after another.
 */
#include "game/camera/Perlin.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Game::Character::Utils {

namespace {

// Has zero slope at 0 and 1, so neighbouring cells join without a crease; 0.25 becomes 0.15625.
float SCurve(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

struct Lattice {
    int b0;
    int b1;
    float r0;
    float r1;
};

Lattice Setup(float value) {
    // The offset makes t positive for values above -4096, where the cast rounds down; as a
    // multiple of 256 it leaves the masked cell unchanged. For -1.25, t is 4094.75, so b0 is 254,
    // b1 is 255, r0 is 0.75 and r1 is -0.25.
    const float t = value + static_cast<float>(Perlin::N);
    const int whole = static_cast<int>(t);
    Lattice lattice{};
    lattice.b0 = whole & Perlin::BM;
    lattice.b1 = (lattice.b0 + 1) & Perlin::BM;
    lattice.r0 = t - static_cast<float>(whole);
    lattice.r1 = lattice.r0 - 1.0f;
    return lattice;
}

float Gradient() {
    return static_cast<float>(engine::Random::Range(0, Perlin::B + Perlin::B) - Perlin::B) /
           static_cast<float>(Perlin::B);
}

} // namespace

Perlin::Perlin() {
    int i = 0;
    for (; i < B; ++i) {
        p[i] = i;
        g1[i] = Gradient();
        for (float& component : g2[i]) {
            component = Gradient();
        }
        // Both components become y / length, which puts the gradient on the diagonal; a zero
        // gradient stays zero.
        const float length2 = std::sqrt(g2[i][0] * g2[i][0] + g2[i][1] * g2[i][1]);
        if (length2 > 0.0f) {
            g2[i][0] = g2[i][1] / length2;
            g2[i][1] = g2[i][1] / length2;
        }
        for (float& component : g3[i]) {
            component = Gradient();
        }
        const float length3 =
            std::sqrt(g3[i][0] * g3[i][0] + g3[i][1] * g3[i][1] + g3[i][2] * g3[i][2]);
        if (length3 > 0.0f) {
            g3[i][0] = g3[i][1] / length3;
            g3[i][1] = g3[i][1] / length3;
            g3[i][2] = g3[i][2] / length3;
        }
    }
    // i enters as B, so the swaps run from entry 255 down to 1; swapping keeps p a permutation of
    // 0 to 255.
    while (--i > 0) {
        const int k = p[i];
        const int j = engine::Random::Range(0, B);
        p[i] = p[j];
        p[j] = k;
    }
    // Repeating the tables lets the sums in Noise, at most 255 + 255 = 510, serve as indices
    // without another mask. The order must rise, since the last two passes copy entries 256 and
    // 257, written by the first two.
    for (i = 0; i < B + 2; ++i) {
        p[B + i] = p[i];
        g1[B + i] = g1[i];
        g2[B + i] = g2[i];
        g3[B + i] = g3[i];
    }
}

float Perlin::Noise(float arg) const {
    const Lattice x = Setup(arg);
    const float sx = SCurve(x.r0);
    // At a whole-number argument r0 and sx are 0, so the result is 0; at 0.5 it is a quarter of
    // the difference between the two gradients.
    const float u = x.r0 * g1[p[x.b0]];
    const float v = x.r1 * g1[p[x.b1]];
    return Lerp(sx, u, v);
}

float Perlin::Noise(float xArg, float yArg) const {
    const Lattice x = Setup(xArg);
    const Lattice y = Setup(yArg);
    const int i = p[x.b0];
    const int j = p[x.b1];
    const int b00 = p[i + y.b0];
    const int b10 = p[j + y.b0];
    const int b01 = p[i + y.b1];
    const int b11 = p[j + y.b1];
    const float sx = SCurve(x.r0);
    const float sy = SCurve(y.r0);
    const auto at = [this](int index, float rx, float ry) {
        return rx * g2[index][0] + ry * g2[index][1];
    };
    const float a = Lerp(sx, at(b00, x.r0, y.r0), at(b10, x.r1, y.r0));
    const float b = Lerp(sx, at(b01, x.r0, y.r1), at(b11, x.r1, y.r1));
    return Lerp(sy, a, b);
}

float Perlin::Noise(float xArg, float yArg, float zArg) const {
    const Lattice x = Setup(xArg);
    const Lattice y = Setup(yArg);
    const Lattice z = Setup(zArg);
    const int i = p[x.b0];
    const int j = p[x.b1];
    const int b00 = p[i + y.b0];
    const int b10 = p[j + y.b0];
    const int b01 = p[i + y.b1];
    const int b11 = p[j + y.b1];
    const float t = SCurve(x.r0);
    const float sy = SCurve(y.r0);
    const float sz = SCurve(z.r0);
    const auto at = [this](int index, float rx, float ry, float rz) {
        return rx * g3[index][0] + ry * g3[index][1] + rz * g3[index][2];
    };
    // The z corner is added straight to the index, without a further pass through p.
    float a = Lerp(t, at(b00 + z.b0, x.r0, y.r0, z.r0), at(b10 + z.b0, x.r1, y.r0, z.r0));
    float b = Lerp(t, at(b01 + z.b0, x.r0, y.r1, z.r0), at(b11 + z.b0, x.r1, y.r1, z.r0));
    const float c = Lerp(sy, a, b);
    a = Lerp(t, at(b00 + z.b1, x.r0, y.r0, z.r1), at(b10 + z.b1, x.r1, y.r0, z.r1));
    b = Lerp(t, at(b01 + z.b1, x.r0, y.r1, z.r1), at(b11 + z.b1, x.r1, y.r1, z.r1));
    const float d = Lerp(sy, a, b);
    return Lerp(sz, c, d);
}

} // namespace Game::Character::Utils
