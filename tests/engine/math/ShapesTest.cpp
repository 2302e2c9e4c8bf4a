/*
 * Checks boxes, rectangles, planes and rays with small coordinates that can be worked out by hand.
 * The cases concentrate on edges: touching shapes, points on a boundary and rays that start
 * inside, run parallel or point away. Ray tests also pin what is written to the distance when
 * there is no hit.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Ray2D.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(BoundsTest, SizeContainsAndEncapsulate) {
    // The second argument is the full size; extents hold half of it.
    Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_EQ(b.extents, Vector3(1, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_TRUE(b.Contains({1, 1, 1})); // faces are inside
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));

    // Growing to reach x = 3 moves the centre as well: the box now spans -1 to 3, so its centre is
    // at 1.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    // The amount is added to the whole size, half on each side: (4, 6.5, 2) becomes (6, 8.5, 4).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
}

TEST(BoundsTest, IntersectionsAndDistances) {
    const Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))); // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
    // Each axis clamps separately, so a point inside comes back unchanged.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3::zero), 0.0f);

    // Distance is measured along a unit direction, so the length of 10 in the second row still
    // gives 4. From inside, it is negative: the entry face is 1 behind the origin. The diagonal
    // row travels 4 on both axes, the square root of 32.
    const struct {
        Ray ray;
        bool hit;
        float distance;
    } rays[] = {
        {Ray({-5, 0, 0}, Vector3::right), true, 4.0f},
        {Ray({-5, 0.5f, 0.5f}, {10, 0, 0}), true, 4.0f},
        {Ray(Vector3::zero, Vector3::right), true, -1.0f}, // starts inside
        {Ray({-5, 0, 0}, Vector3::left), false, 0.0f},
        {Ray({-5, 3, 0}, Vector3::right), false, 0.0f},
        {Ray({-5, -5, 0}, {1, 1, 0}), true, std::sqrt(32.0f)},
    };
    for (const auto& c : rays) {
        // The starting value matches no row, so a miss must write 0 as well.
        float distance = 123.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray.origin;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray.origin;
    }
}

TEST(RectTest, EdgesContainsAndOverlaps) {
    Rect r(0, 0, 10, 5);
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_FALSE(r.Contains(Vector2{10, 0})); // max edges exclusive
    EXPECT_FALSE(r.Contains(Vector2{5, 5}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    // Sharing just an edge is not an overlap, unlike boxes, where touching counts.
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    // Negative sizes describe the same area from the opposite corner. It counts only when the
    // extra flag is true.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector3{5, 2, 0}));
    EXPECT_TRUE(inverted.Contains(Vector3{5, 2, 0}, true));
    EXPECT_TRUE(inverted.Overlaps({9, 4, 5, 5}, true));

    // Moving the left edge keeps the right one at 10, so the width shrinks to 8. Setting the
    // centre keeps the size.
    r.SetXMin(2);
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.xMax(), 10.0f);
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-4, -2.5f, 8, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(RectTest, NormalizedCoordinates) {
    const Rect r(0, 0, 10, 5);
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.5f}), Vector2(5, 2.5f));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(10, 0)); // clamped
    EXPECT_EQ(Rect::PointToNormalized(r, {2.5f, 5}), Vector2(0.25f, 1));
}

TEST(PlaneTest, DistancesSidesAndRaycast) {
    // The normal is scaled to length 1. The distance is minus the normal's dot product with the
    // point, hence -2 for a plane at height 2.
    Plane p(Vector3::up * 3, Vector3{0, 2, 0});
    EXPECT_EQ(p.normal, Vector3::up);
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({4, 5, 1}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    // The second point lies on the plane at distance 0 and is grouped with the side behind the
    // normal.
    EXPECT_TRUE(p.SameSide({0, 0, 0}, {9, 2, 9}));
    EXPECT_FALSE(p.SameSide({0, 0, 0}, {0, 3, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({1, 5, 1}), Vector3(1, 2, 1));

    // Pointing away is no hit but still reports the negative distance; a parallel ray reports 0.
    const struct {
        Ray ray;
        bool hit;
        float enter;
    } rays[] = {{Ray({0, 10, 0}, Vector3::down), true, 8.0f},
                {Ray({0, 10, 0}, Vector3::up), false, -8.0f},
                {Ray({0, 10, 0}, Vector3::right), false, 0.0f}};
    for (const auto& c : rays) {
        float enter = 123.0f;
        EXPECT_EQ(p.Raycast(c.ray, enter), c.hit);
        EXPECT_FLOAT_EQ(enter, c.enter);
    }
}

TEST(PlaneTest, ThreePointsFlipAndTranslate) {
    // The order of the points sets the normal: (0, 0, 1) cross (1, 0, 0) is up, and swapping the
    // last two would turn it down.
    const Plane ground({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_FLOAT_EQ(ground.distance, 0.0f);
    const Plane down = ground.flipped();
    EXPECT_EQ(down.normal, Vector3::down);
    // Moving the plane carries its points along.
    const Plane raised = Plane::Translate(Plane(Vector3::up, Vector3{0, 2, 0}), {5, 1, 0});
    // The plane rises from height 2 to 3. The sideways part of the move slides it along itself and
    // changes nothing.
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({0, 3, 0}), 0.0f);
}

TEST(RayTest, DirectionIsNormalised) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 0, 2));
    const Ray2D ray2({0, 1}, {3, 4});
    // (3, 4) has length 5, so five units along it from (0, 1) reach (3, 5).
    EXPECT_EQ(ray2.GetPoint(5), Vector2(3, 5));
}

} // namespace
} // namespace engine
