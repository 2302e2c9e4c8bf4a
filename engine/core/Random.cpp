/*
 * Produces a repeatable number sequence from a four-word xorshift state and shapes it into ranges,
 * points and rotations. InitState fills the state, NextUInt advances it, and the other draws are
 * built on NextUInt, so the order and number of calls decide what later calls return.
 */
#include "engine/core/Random.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

void RandomGenerator::InitState(int seed) {
    // Seeding as a linear-congruential walk from the seed keeps nearby seeds unrelated.
    std::uint32_t s = static_cast<std::uint32_t>(seed);
    x_ = s;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    // The xorshift step maps an all-zero state to itself, so such a state would return 0 forever.
    if ((x_ | y_ | z_ | w_) == 0) {
        w_ = 1;
    }
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float RandomGenerator::value() {
    // 23 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The subtraction is done in 64 bits because the distance between two ints can exceed an int.
    // Range(3, 7) has span 4; a draw of 10 leaves 2 and gives 5.
    std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(NextUInt() % span);
}

Vector3 RandomGenerator::onUnitSphere() {
    // Uniform on the sphere: uniform height and angle.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 RandomGenerator::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // becomes radius 0.5, which encloses an eighth of the ball.
    float radius = std::cbrt(value());
    return onUnitSphere() * radius;
}

Vector2 RandomGenerator::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, so 0.25 becomes 0.5.
    float radius = std::sqrt(value());
    return Vector2(radius * std::cos(angle), radius * std::sin(angle));
}

Quaternion RandomGenerator::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(0);
    return generator;
}

} // namespace engine
