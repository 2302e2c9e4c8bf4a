/*
 * Gives the maths tests readable failure text and tolerant comparisons. The stream operators print
 * the engine's types, and the comparison helpers use them to build a message with both values and
 * the allowed error. Each helper returns a result for EXPECT_TRUE or ASSERT_TRUE instead of
 * failing by itself, so the caller decides whether to go on.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// These operators sit in the engine namespace so that argument-dependent lookup finds them when
// GoogleTest prints a value.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace engine

namespace mathtest {

inline ::testing::AssertionResult Near(const engine::Vector3& actual,
                                       const engine::Vector3& expected, float tolerance = 1e-4f) {
    const engine::Vector3 d = actual - expected;
    // Each axis is checked by itself, with the limit included. A NaN difference makes its
    // comparison false, so it is reported as a failure.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual,
                                       const engine::Vector2& expected, float tolerance = 1e-4f) {
    const engine::Vector2 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q both count), within a fraction of a degree.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected,
                                               float degrees = 0.01f) {
    // The angle is in degrees, and a NaN angle also fails the test below.
    const float angle = engine::Quaternion::Angle(actual, expected);
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << angle << " degrees";
}

} // namespace mathtest
