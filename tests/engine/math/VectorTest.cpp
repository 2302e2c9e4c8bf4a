/*
 * Checks the vector types against small hand-worked results, along with the index errors of the
 * quaternion and colour types. Results are compared in three ways: through the vectors' own
 * operator==, which forgives tiny rounding, through the shared Near helper, which also takes an
 * explicit tolerance, and through gtest's float checks for scalars. The tests share no state and
 * need no order. The test across dimensions is the strict one: it compares components without
 * tolerance, so changing the arithmetic of one vector type alone can make it fail.
 */
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

// A gap of about 1e-6 in one component still counts as equal, while 1e-4 does not. EXPECT_EQ on
// float vectors goes through this operator, so elsewhere in these tests it tolerates rounding of
// that size too.
TEST(VectorTest, EqualityIsApproximate) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000001f, 2));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.001f));
}

// Dividing by a length near zero would blow up rounding noise into a random direction, so a vector
// of length 1e-6 gives zero instead of a unit vector. An ordinary one is divided by its length:
// (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
TEST(VectorTest, NormalizeLeavesTinyVectorsAtZero) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero);
    Vector3 v(0, 5, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::up);
}

TEST(VectorTest, AnglesAreDegreesAndSignedAroundAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3(1, 0, 1)), 45.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0 rather than the NaN a division
    // by its length would give.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    // Left-handed: turning from forward to right is positive around up.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // In the plane the sign follows the usual counter-clockwise sense: right to up is +90, and
    // swapping the arguments flips the sign.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The direction need not be a unit vector: the dot product 2 over the squared length 4 gives
    // 0.5, and 0.5 * (2, 0, 0) is (1, 0, 0).
    EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}));
    // A zero direction would mean dividing by zero. Projecting onto it gives zero, and projecting
    // onto a plane with a zero normal removes nothing, so the input comes back unchanged.
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), {1, 0, 0}));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::zero), Vector3(1, 1, 0));
    // Reflection takes away twice the part along the normal: the dot product is -1, so (1, -1, 0)
    // + 2 * (0, 1, 0) is (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up), {1, 1}));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
    // The length is 5 and the limit 2, so the vector is scaled by 2 / 5. With a limit of 10 it
    // stays as it is and is not stretched.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}));
}

TEST(VectorTest, MoveTowardsStopsAtTarget) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), {3, 0, 0}));
    // A step of 30 over a distance of 10 ends on the target instead of running 20 past it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 30), {10, 0, 0}));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, {0, 4}, 1), {0, 1}));
}

TEST(VectorTest, SlerpTurnsDirectionAndBlendsLength) {
    // Halfway between lengths 2 and 4 is length 3, and halfway between the two directions is 45
    // degrees, so x and z are both 3 / sqrt(2), about 2.12.
    const float r = 3.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right * 2, Vector3::forward * 4, 0.5f), {r, 0, r}));
    // The blend factor is clamped: 2 gives the same as 1, the end direction.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward));
    // Opposite directions have no single plane to turn in, so many halfway vectors are valid. The
    // checks ask just for unit length and a right angle to the start, not for one particular
    // vector.
    const Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right), 0.0f, 1e-5f);
}

TEST(VectorTest, RotateTowardsLimitsAngleAndLength) {
    const float s = std::sqrt(0.5f);
    // The turn limit is in radians, unlike Angle, which reports degrees. A quarter of PI covers
    // half of the 90 degrees, so x and z are both sqrt(0.5).
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4, 0),
                     {s, 0, s}));
    // Direction and length have separate limits. PI is enough for the whole 90 degree turn, but
    // the length may grow by 1 at most, so it goes from 1 to 2 and not to 3.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 3, Mathf::PI, 1),
                     {2, 0, 0}));
    const Vector3 away = Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI / 2, 0);
    EXPECT_NEAR(Vector3::Dot(away, Vector3::forward), 0.0f, 1e-5f);
}

TEST(VectorTest, SmoothDampArrivesWithoutOvershoot) {
    Vector3 current = Vector3::zero;
    Vector3 velocity;
    const Vector3 target(3, -4, 12);
    // 300 steps of 1/30 s are 10 s, or 40 times the smoothing time, ample for settling. The
    // velocity is state that has to be handed on from one call to the next.
    for (int frame = 0; frame < 300; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, 1.0f / 30.0f);
        // The walk starts at the origin, so a positive dot product means the point has gone beyond
        // the target along the line of travel. The 1e-4 leaves room for rounding.
        ASSERT_LE(Vector3::Dot(current - target, target), 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));
    EXPECT_NEAR(velocity.magnitude(), 0.0f, 1e-2f);

    Vector3 capped = Vector3::zero;
    Vector3 cappedVelocity;
    const Vector3 next =
        Vector3::SmoothDamp(capped, {100, 0, 0}, cappedVelocity, 0.5f, 2.0f, 1.0f / 30.0f);
    // Distance over one step times 30 is the mean speed in that step. It must keep to the maximum
    // of 2, with a 0.1 percent margin for rounding, although the target is 100 away.
    EXPECT_LE(next.x * 30.0f, 2.0f * 1.001f);
}

TEST(VectorTest, OrthoNormalizeBuildsAnOrthonormalBasis) {
    Vector3 normal(0, 2, 0);
    Vector3 tangent(1, 1, 0);
    Vector3 binormal(1, 1, 1);
    // The vectors are changed in place, and their order matters: the first keeps its direction,
    // the second loses its part along the first, the third its parts along both. So (1, 1, 0)
    // becomes right and (1, 1, 1) becomes forward.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    EXPECT_TRUE(Near(normal, Vector3::up));
    EXPECT_TRUE(Near(tangent, Vector3::right));
    EXPECT_TRUE(Near(binormal, Vector3::forward));

    Vector3 n = Vector3::forward;
    // Taking away the part along n leaves nothing here, so some other perpendicular direction has
    // to be chosen. Which one is left open, hence the checks on length and right angle alone.
    Vector3 parallel = Vector3::forward * 2;
    Vector3::OrthoNormalize(n, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, parallel), 0.0f, 1e-5f);
}

TEST(VectorTest, ConversionsBetweenDimensions) {
    // Copy initialisation compiles only while the conversions are implicit, so this test guards
    // that as well as the values. Going up fills the new components with zero, w included, and
    // going down drops the extra ones.
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    const Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree, Vector2(1, 2));
    const Vector4 four = Vector3(1, 2, 3);
    EXPECT_EQ(four, Vector4(1, 2, 3, 0));
    const Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

TEST(VectorTest, IndexingAndComponentHelpers) {
    Vector3 v(1, 2, 3);
    v[1] = 5;
    EXPECT_EQ(v[1], 5.0f);
    // The cast to void marks the value as deliberately unused, since just the exception matters.
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(VectorTest, IndexOutsideTheComponentsNamesTheType) {
    Vector2 v2(1, 2);
    Vector4 v4(1, 2, 3, 4);
    Vector2Int i2(1, 2);
    Vector3Int i3(1, 2, 3);
    Quaternion q(1, 2, 3, 4);
    Color color(1, 2, 3, 4);
    v4[3] = 9;
    i3[2] = 9;
    EXPECT_EQ(v2[1], 2.0f);
    EXPECT_EQ(v4.w, 9.0f);
    EXPECT_EQ(i2[1], 2);
    EXPECT_EQ(i3.z, 9);
    EXPECT_EQ(q[3], 4.0f);
    EXPECT_EQ(color[3], 4.0f);
    // Pairs a bad read with the exact text it must throw. The lambdas capture the locals by
    // reference, so the table must not outlive them. Some messages carry the offending index and
    // some do not.
    const struct {
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {[&] { (void)v2[2]; }, "Invalid Vector2 index!"},
        {[&] { (void)v4[-1]; }, "Invalid Vector4 index!"},
        {[&] { (void)i2[2]; }, "Invalid Vector2Int index addressed: 2!"},
        {[&] { (void)i3[-1]; }, "Invalid Vector3Int index addressed: -1!"},
        {[&] { (void)q[4]; }, "Invalid Quaternion index!"},
        {[&] { (void)color[4]; }, "Invalid Color index(4)!"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached when the read returned normally; without this line a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no throw: " << c.message;
        } catch (const std::out_of_range& e) {
            // The right-hand side is a std::string, so this compares the text and not two char
            // pointers.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Vector2 and Vector4 run the same code as Vector3; in the xy plane all three must agree
// to the bit.
TEST(VectorTest, TwoAndFourDimensionsAgreeWithThreeInThePlane) {
    // Compares component by component because the vectors' own == would hide small differences.
    // The z of the 3D result must also stay exactly zero.
    const auto same = [](const Vector3& three, const Vector2& two) {
        return three.x == two.x && three.y == two.y && three.z == 0.0f;
    };
    const auto same4 = [](const Vector3& three, const Vector4& four) {
        return three.x == four.x && three.y == four.y && three.z == 0.0f && four.z == 0.0f &&
               four.w == 0.0f;
    };
    // Covers a start at the origin, two identical points with no direction between them, mixed
    // signs, and lengths around 1e-6 where normalising gives zero.
    const Vector2 pairs[][2] = {
        {{0, 0}, {3, 4}}, {{1, 1}, {1, 1}}, {{-2, 5}, {7, -1}}, {{1e-6f, 0}, {0, 2e-6f}}};
    for (const auto& p : pairs) {
        const Vector2 a2 = p[0];
        const Vector2 b2 = p[1];
        const Vector3 a3 = a2;
        const Vector3 b3 = b2;
        const Vector4 a4 = a2;
        const Vector4 b4 = b2;
        EXPECT_TRUE(same(b3.normalized(), b2.normalized())) << b2;
        EXPECT_TRUE(same4(b3.normalized(), b4.normalized())) << b2;
        EXPECT_EQ(Vector3::Distance(a3, b3), Vector2::Distance(a2, b2)) << a2 << b2;
        EXPECT_EQ(Vector3::Distance(a3, b3), Vector4::Distance(a4, b4)) << a2 << b2;
        EXPECT_EQ(Vector3::Angle(a3, b3), Vector2::Angle(a2, b2)) << a2 << b2;
        EXPECT_TRUE(same4(Vector3::Project(a3, b3), Vector4::Project(a4, b4))) << a2 << b2;
        EXPECT_TRUE(same(Vector3::ClampMagnitude(b3, 2), Vector2::ClampMagnitude(b2, 2))) << b2;
        // An ordinary step, a negative one, and one longer than the distance in each of the pairs,
        // the longest of which is about 10.8.
        for (const float step : {2.0f, -1.0f, 100.0f}) {
            EXPECT_TRUE(
                same(Vector3::MoveTowards(a3, b3, step), Vector2::MoveTowards(a2, b2, step)))
                << a2 << b2 << step;
            EXPECT_TRUE(
                same4(Vector3::MoveTowards(a3, b3, step), Vector4::MoveTowards(a4, b4, step)))
                << a2 << b2 << step;
        }
        Vector3 current3 = a3;
        // A starting velocity that does not point at the target exercises more than the straight
        // approach. Results feed the next frame, so a difference in the last bit has 20 frames in
        // which to show.
        Vector3 velocity3(0.5f, -0.25f, 0);
        Vector2 current2 = a2;
        Vector2 velocity2(0.5f, -0.25f);
        for (int frame = 0; frame < 20; ++frame) {
            current3 = Vector3::SmoothDamp(current3, b3, velocity3, 0.2f, 5.0f, 1.0f / 30.0f);
            current2 = Vector2::SmoothDamp(current2, b2, velocity2, 0.2f, 5.0f, 1.0f / 30.0f);
            ASSERT_TRUE(same(current3, current2)) << a2 << b2 << " frame " << frame;
            ASSERT_TRUE(same(velocity3, velocity2)) << a2 << b2 << " frame " << frame;
        }
    }
}

TEST(VectorIntTest, ConversionsRoundHalfToEven) {
    // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. Adding 0.5 and taking
    // the floor would give 1, 2 and 3.
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, 2.5f}), Vector3Int(0, 2, 2));
    EXPECT_EQ(Vector3Int::RoundToInt({-0.5f, -1.5f, -2.6f}), Vector3Int(0, -2, -3));
    // Floor goes down for negatives too, so -0.5 becomes -1, where a plain cast to int would give
    // 0.
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2.0f}), Vector3Int(-1, 1, 2));
    EXPECT_EQ(Vector3Int::CeilToInt({-0.5f, 1.5f, 2.0f}), Vector3Int(0, 2, 2));
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
    const Vector3 widened = Vector3Int(1, 2, 3);
    EXPECT_EQ(widened, Vector3(1, 2, 3));
    const Vector3Int fromTwo = Vector2Int(4, 5);
    EXPECT_EQ(fromTwo, Vector3Int(4, 5, 0));
}

TEST(VectorIntTest, ArithmeticHashAndDivision) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    // Integer division drops the fraction towards zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Vector3Int(7, -7, 8) / 2, Vector3Int(3, -3, 4));
    // Integer division by zero is undefined behaviour in C++, so the operator has to throw before
    // dividing.
    EXPECT_THROW((void)(Vector2Int(1, 1) / 0), std::runtime_error);
    EXPECT_EQ(Vector3Int(2, 3, 6).sqrMagnitude(), 49);
    EXPECT_FLOAT_EQ(Vector3Int(2, 3, 6).magnitude(), 7.0f);
    Vector2Int clamped(-5, 50);
    clamped.Clamp(Vector2Int::zero, {10, 10});
    EXPECT_EQ(clamped, Vector2Int(0, 10));

    // Needs both std::hash and == for the type. The repeated cell collapses, leaving 2 entries,
    // while the same numbers in another order stay a separate cell.
    std::unordered_set<Vector3Int> cells{{1, 2, 3}, {1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(cells.size(), 2u);
    std::unordered_set<Vector2Int> tiles{{0, 1}, {1, 0}};
    EXPECT_EQ(tiles.count({1, 0}), 1u);
}

} // namespace
} // namespace engine
