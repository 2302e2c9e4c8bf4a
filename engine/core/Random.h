#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// A seeded xorshift128 generator; one instance is the engine's global `Random`, others serve
// code that wants its own reproducible sequence.
class RandomGenerator {
public:
    explicit RandomGenerator(int seed = 0) { InitState(seed); }
    void InitState(int seed);

    // Inclusive range.
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    // Exclusive of the maximum; returns min when max <= min.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // In [0, 1].
    [[nodiscard]] float value();
    [[nodiscard]] Vector3 insideUnitSphere();
    [[nodiscard]] Vector2 insideUnitCircle();
    [[nodiscard]] Vector3 onUnitSphere();
    [[nodiscard]] Quaternion rotation();
    [[nodiscard]] std::uint32_t NextUInt();

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// The engine's global random numbers, seeded by the world so runs repeat.
class Random {
public:
    static void InitState(int seed) { Generator().InitState(seed); }
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    [[nodiscard]] static float value() { return Generator().value(); }
    [[nodiscard]] static Vector3 insideUnitSphere() { return Generator().insideUnitSphere(); }
    [[nodiscard]] static Vector2 insideUnitCircle() { return Generator().insideUnitCircle(); }
    [[nodiscard]] static Vector3 onUnitSphere() { return Generator().onUnitSphere(); }
    [[nodiscard]] static Quaternion rotation() { return Generator().rotation(); }

    [[nodiscard]] static RandomGenerator& Generator();
};

} // namespace engine
