/*
 * Exercises city route finding from the bottom up: the heap, the search labels, the shortest-path
 * walk, sector lookup and road snapping, the route arrays, the manager's timing and the two
 * renderers. The fixture holds one road map, which a test fills first and then passes on as raw
 * point pointers, through Index() to the calculator or through Finder() to a search. A test that
 * swaps in another map calls the helper again before using the new points. Routes reach the
 * renderers as arrays of positions that run from the goal to the player.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/city/AdvancedGPSRenderer.h"
#include "game/city/AlgorithmDijkstra.h"
#include "game/city/BinaryMinHeap.h"
#include "game/city/GPSCalculator.h"
#include "game/city/GPSManager.h"
#include "game/city/IGPSRenderer.h"
#include "game/city/RoadMap.h"
#include "game/city/SimpleGPSRenderer.h"
#include "game/city/TrafficManager.h"
#include "game/core/SectorManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using engine::Vector3;
using Game::GPS::AdvancedGPSRenderer;
using Game::GPS::AlgorithmDijkstra;
using Game::GPS::GPSCalculator;
using Game::GPS::GPSManager;
using testing_support::SceneFixture;

namespace {

// Compares axis by axis, so a failure names the axis that is off. The default tolerance is 1 mm
// when positions are in metres.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Counts what the manager hands over.
class RecordingRenderer : public engine::Component, public Game::GPS::IGPSRenderer {
public:
    // Takes a copy, so a test can inspect the route without depending on how long the caller keeps
    // its array. A null hand-over counts as a call too and is stored as no value, which keeps it
    // apart from an empty route.
    void SetPositions(const std::vector<Vector3>* positions) override {
        ++calls;
        last = positions != nullptr ? std::optional(*positions) : std::nullopt;
    }
    int calls = 0;
    std::optional<std::vector<Vector3>> last;
};

// A map over the scene's 10 x 10 grid of 100 m sectors around the origin.
class GPSTest : public SceneFixture {
protected:
    GPSTest() {
        sectors = Create("Sectors")->AddComponent<SectorManager>();
        map = std::make_shared<RoadMap>();
    }

    // Returns the new point's index in the map, so ids run 0, 1, 2 in the order of adding.
    int Add(const Vector3& at) {
        map->Add(RoadMapPoint{at, {}});
        return map->Count() - 1;
    }
    // Stores the link at both ends with a length of 0. The square test still expects 20 m over two
    // such links, so its distances cannot come from this number. The order of calls matters: it is
    // the order of each point's link list, which decides between equal routes.
    void Link(int a, int b) {
        (*map)[a].links.push_back({b, 0.0f});
        (*map)[b].links.push_back({a, 0.0f});
    }
    // A road along +x from `from`, every `step` metres, linked both ways.
    std::vector<int> Road(const Vector3& from, int count, float step) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(Add(from + Vector3(step * static_cast<float>(i), 0, 0)));
            if (i > 0) {
                // Ties each point to the one before it; the first has none. Road({10, 0, 10}, 2,
                // 20) gives points at x 10 and 30 with one link between them.
                Link(ids[static_cast<std::size_t>(i) - 1], ids.back());
            }
        }
        return ids;
    }
    std::vector<RoadMapPoint*> Points() {
        std::vector<RoadMapPoint*> points;
        for (int i = 0; i < map->Count(); ++i) {
            points.push_back(&(*map)[i]);
        }
        return points;
    }
    // Files the map by sector and hands it to the calculator.
    void Index() {
        // The entries are pointers into a map, so those from a map that has since been replaced
        // must go before the new points are filed.
        index.clear();
        TrafficManager::AddPoints(index, *map);
        GPSCalculator::Init(index, Points());
    }
    // Builds a fresh finder with no kept labels or search count. The flag selects which pair of
    // fields on the points receives the result: the Userpoint ones when false, the Qwest ones when
    // true. The returned reference ends with the next call, which destroys the finder behind it.
    AlgorithmDijkstra& Finder(bool qwest = false) {
        finder = std::make_unique<AlgorithmDijkstra>();
        finder->Init(Points(), qwest);
        return *finder;
    }
    RoadMapPoint* P(int id) { return &(*map)[id]; }

    SectorManager* sectors = nullptr;
    std::shared_ptr<RoadMap> map;
    // Holds points by sector number without owning them; the map must outlive it.
    std::unordered_map<int, std::vector<RoadMapPoint*>> index;
    std::unique_ptr<AlgorithmDijkstra> finder;
};

} // namespace

TEST(BinaryMinHeapTest, GrowsToTwiceAndOneAndGivesItemsInOrder) {
    BinaryMinHeap<int> heap;
    EXPECT_EQ(heap.ArrayLength(), 15);
    // The 4 appears twice, so the order check further down has to allow equal neighbours.
    const std::vector<int> values = {7, 3, 9, 1, 15, 4, 4, 12, 0, 8, 2, 11, 6, 14, 5};
    for (const int value : values) {
        heap.AddItem(value);
    }
    EXPECT_EQ(heap.ArrayLength(), 15) << "15 items fit";
    heap.AddItem(10);
    EXPECT_EQ(heap.ArrayLength(), 31) << "the 16th grows the array to 2 x 15 + 1";
    EXPECT_EQ(heap.Count(), 16);
    EXPECT_EQ(heap.GetRootItem(), 0);
    // Starts below the smallest value, 0, so the first extraction passes the comparison.
    int previous = -1;
    while (!heap.IsEmpty()) {
        const int item = heap.ExtractRootItem();
        EXPECT_LE(previous, item);
        previous = item;
    }
    // Refills the drained heap from an unsorted list. Two extractions leave 5 and 8 inside, so
    // Clear() has something to remove.
    heap.BuildHeap({5, 2, 8, 1});
    EXPECT_EQ(heap.ExtractRootItem(), 1);
    EXPECT_EQ(heap.ExtractRootItem(), 2);
    heap.Clear();
    EXPECT_TRUE(heap.IsEmpty());
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        (void)heap.ExtractRootItem();
        FAIL() << "an empty heap has no root";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "The heap is empty");
    }
    EXPECT_THROW((void)heap.GetRootItem(), std::logic_error);
}

TEST(DijkstraLabelTest, OrdersByDistanceWithNaNLowestAndRefusesNone) {
    using Label = AlgorithmDijkstra::Label;
    const Label near{1.0f, nullptr};
    const Label far{2.0f, nullptr};
    // NaN is neither less than nor greater than any number, so plain comparisons would give it no
    // place. The label order has to rank it explicitly, here below 1.0.
    const Label nan{std::numeric_limits<float>::quiet_NaN(), nullptr};
    EXPECT_LT(near.CompareTo(&far), 0);
    EXPECT_GT(far.CompareTo(&near), 0);
    EXPECT_LT(nan.CompareTo(&near), 0);
    // Same distance, different object: the order calls them equal with 0, while Equals() goes by
    // identity.
    const Label same{1.0f, nullptr};
    EXPECT_EQ(near.CompareTo(&same), 0);
    EXPECT_FALSE(near.Equals(&same)) << "equal only to itself";
    EXPECT_TRUE(near.Equals(&near));
    try {
        (void)near.CompareTo(nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Object is not a Label");
    }
}

TEST_F(GPSTest, EqualRoutesKeepTheFirstRelaxedAndTwinPointsNeverPointAtEachOther) {
    // A square: the goal 0, two sides 1 and 2 of 10 m, and 3 across from the goal.
    for (const bool oneFirst : {true, false}) {
        map = std::make_shared<RoadMap>();
        const int goal = Add({0, 0, 0});
        const int a = Add({10, 0, 0});
        const int b = Add({0, 0, 10});
        const int far = Add({10, 0, 10});
        // Both ways from the far corner are 10 + 10 = 20 m. The search spreads out from the goal,
        // so the side linked to the goal first reaches the far corner first, and the other side's
        // equal 20 does not replace it. Swapping the two links therefore swaps the expected next
        // point.
        if (oneFirst) {
            Link(goal, a);
            Link(goal, b);
        } else {
            Link(goal, b);
            Link(goal, a);
        }
        Link(a, far);
        Link(b, far);
        AlgorithmDijkstra& dijkstra = Finder();
        ASSERT_NE(dijkstra.GetPath(P(far), P(goal)), nullptr);
        EXPECT_EQ(P(far)->NextPointToUserpoint, oneFirst ? a : b);
        EXPECT_FLOAT_EQ(P(far)->DijkstraDistUser, 20.0f);
        EXPECT_EQ(P(far)->NextPointToQwest, -1) << "the other route's fields are untouched";
    }

    map = std::make_shared<RoadMap>();
    const int goal = Add({0, 0, 0});
    const int first = Add({10, 0, 0});
    // Lies exactly on the point before it, so the link between the two has length zero.
    const int twin = Add({10, 0, 0});
    Link(goal, first);
    Link(first, twin);
    AlgorithmDijkstra& dijkstra = Finder(true);
    const auto* path = dijkstra.GetPath(P(twin), P(goal));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(P(first)->NextPointToQwest, goal);
    EXPECT_EQ(P(twin)->NextPointToQwest, first);
    // The zero-length link still costs 0.0001, which makes the twin strictly farther from the goal
    // than its neighbour, so the two cannot each be the other's next point. The tolerance is tight
    // enough to tell 10.0001 from 10. Ordinary links get no such extra: the square's distance is
    // exactly 20.
    EXPECT_NEAR(P(twin)->DijkstraDistQwest, 10.0001f, 1e-5f);
    // The path runs from start to goal and includes both ends.
    EXPECT_EQ(*path, (std::vector<RoadMapPoint*>{P(twin), P(first), P(goal)}));
}

TEST_F(GPSTest, AWalkOfMoreThanAThousandPointsIsAnEndlessCycleAndStaysFailed) {
    // Ids 0 to 1001, with the last as goal. Starting at id 0 passes 1001 points before the goal,
    // starting at id 1 passes 1000, so the two calls sit on either side of the limit.
    const std::vector<int> road = Road({-400, 0, 0}, 1002, 0.5f);
    AlgorithmDijkstra& dijkstra = Finder();
    const int goal = road.back();
    EXPECT_EQ(dijkstra.GetPath(P(road[0]), P(goal)), nullptr) << "1001 points before the goal";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Endless cycle!"));
    // Emptied so that the next check sees only what the repeated call logs.
    log().Clear();
    EXPECT_EQ(dijkstra.GetPath(P(road[0]), P(goal)), nullptr) << "the failure is kept";
    EXPECT_FALSE(log().Contains("Endless cycle!")) << "and not searched again";

    const auto* path = dijkstra.GetPath(P(road[1]), P(goal));
    ASSERT_NE(path, nullptr) << "1000 before the goal";
    EXPECT_EQ(path->size(), 1001U);
    // Three calls for one goal needed a single search. The walk that failed did not discard the
    // distances already worked out from the goal.
    EXPECT_EQ(dijkstra.Searches(), 1) << "the goal's labels were kept";

    EXPECT_EQ(dijkstra.GetPath(nullptr, P(goal)), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "null Node"));
}

TEST_F(GPSTest, ACellInColumnZeroDoesNotReadTheFarEndOfThePreviousRow) {
    // Sector 9 is column 9 of row 0; the player stands in sector 10, column 0 of row 1.
    const int wrong = Add({450, 0, -450});
    const int right = Add({-450, 0, -150});
    Index();
    ASSERT_EQ(sectors->GetSector(P(wrong)->Point), 9);
    ASSERT_EQ(sectors->GetSector(P(right)->Point), 30);
    // Sectors are numbered row by row, ten to a row, so 9 and 10 are neighbours by number but lie
    // at opposite ends of the grid. Stepping from 10 to 9 as "one to the left" would return the
    // point about 906 m away instead of the one 200 m away in sector 30.
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({-450, 0, -350}), P(right));

    // A position outside the grid is pulled onto its border first.
    EXPECT_EQ(GPSCalculator::GetNearestNodeBySectors({2000, 0, -450}), P(wrong));
    EXPECT_FALSE(log().Contains("Out of sector net"));
    // The map's point at x 450 is 1550 m from the position asked for, so a radius of 50 m finds
    // nothing and the result is an empty list.
    EXPECT_TRUE(GPSCalculator::GetNodesInRadiusBySectors({2000, 0, -450}, 50).empty());
}

TEST_F(GPSTest, RoadSnappingTakesTheLinkTargetOnATieAndFallsBackWithoutLinks) {
    const std::vector<int> road = Road({10, 0, 10}, 2, 20.0f);
    Index();
    // Equidistant from both ends of the one segment: the link target wins.
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({20, 0, 15}), P(road[1]));
    // The foot point on the road is at x 12, 2 m from the first end and 18 m from the second, so
    // no tie arises.
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({12, 0, 15}), P(road[0]));

    map = std::make_shared<RoadMap>();
    Add({10, 0, 10});
    const int lone = Add({30, 0, 10});
    Index();
    EXPECT_EQ(GPSCalculator::GetNearestNodeGivenRoads({28, 0, 15}), P(lone))
        << "points without links: the nearest of them";
}

TEST_F(GPSTest, SimpleAndAdvancedArraysForOneAndTwoPointRoutes) {
    const std::vector<int> road = Road({10, 0, 10}, 3, 20.0f); // x 10, 30, 50
    Index();
    AlgorithmDijkstra& dijkstra = Finder();
    std::optional<std::vector<Vector3>> array;

    // Player and goal both snap to the first road point, so the route is that single point. All
    // calls in this test write to the same array, and the changing sizes show that earlier
    // contents are replaced.
    GPSCalculator::CalculateSimplePath({11, 0, 12}, {9, 0, 8}, array, dijkstra);
    ASSERT_TRUE(array);
    EXPECT_EQ(*array, std::vector<Vector3>(3, P(road[0])->Point)) << "one point three times";

    // Both on the first segment, snapping to different ends: the two foot points only.
    GPSCalculator::CalculateAdvancedPath({14, 0, 13}, {26, 0, 7}, array, dijkstra);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), 4U);
    ExpectNear(array->front(), {26, 0, 10});
    ExpectNear((*array)[1], {26, 0, 10});
    ExpectNear((*array)[2], {14, 0, 10});
    ExpectNear(array->back(), {14, 0, 10});

    // Both near one end: three elements.
    GPSCalculator::CalculateAdvancedPath({12, 0, 13}, {15, 0, 7}, array, dijkstra);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), 3U);
    ExpectNear(array->front(), {15, 0, 10});
    ExpectNear((*array)[1], {15, 0, 10});
    ExpectNear(array->back(), {12, 0, 10});

    // Across the middle point: the passed ends are dropped for the foot points.
    GPSCalculator::CalculateAdvancedPath({14, 0, 13}, {46, 0, 7}, array, dijkstra);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), 5U);
    ExpectNear((*array)[0], {46, 0, 10});
    ExpectNear((*array)[1], {46, 0, 10});
    ExpectNear((*array)[2], {30, 0, 10});
    ExpectNear((*array)[3], {14, 0, 10});
    ExpectNear((*array)[4], {14, 0, 10});
}

TEST_F(GPSTest, AUserRouteIsComputedOnceUntilThePlayerMovesFiveMetresOrTheMarkIsSetAgain) {
    const std::vector<int> road = Road({-200, 0, 10}, 11, 40.0f);
    Index();
    Vector3 player(-195, 0, 12);
    // The callback refers to the local variable, so changing player moves the player without
    // telling the manager. It is set on the class, not on one object, and so has to be cleared
    // before the variable goes out of scope.
    GPSManager::PlayerPosition = [&player]() { return std::optional(player); };
    engine::GameObject* object = Create("GPS");
    auto* gps = object->AddComponent<GPSManager>();
    engine::GameObject* line = Create("UserMarkLine");
    auto* renderer = line->AddComponent<RecordingRenderer>();
    gps->userMarkLine.RendererGameObject = line;
    gps->Init(index, map);
    gps->EnableGPS(true);
    EXPECT_FALSE(line->activeSelf()) << "no goal yet";
    gps->SetUserMarkPointPosition({150, 0, 8});
    EXPECT_TRUE(line->activeSelf());

    Step(16); // the first check, 0.5 s on
    ASSERT_EQ(renderer->calls, 1);
    ASSERT_TRUE(renderer->last);
    ExpectNear(renderer->last->back(), {-195, 0, 10});
    ExpectNear(renderer->last->front(), {150, 0, 10});
    Step(60);
    EXPECT_EQ(renderer->calls, 1) << "standing still";
    player.x += 4.9f;
    Step(30);
    EXPECT_EQ(renderer->calls, 1);
    // Adds up to 5.1 m since the last computed route. The distance counts from there and not from
    // the previous check, or two moves of 4.9 and 0.2 m would never trigger a new route.
    player.x += 0.2f;
    Step(16);
    EXPECT_EQ(renderer->calls, 2) << "5 m moved";
    // The position is the same as before; setting it is enough to force a new route.
    gps->SetUserMarkPointPosition({150, 0, 8});
    Step(16);
    EXPECT_EQ(renderer->calls, 3) << "the mark set anew";
    const auto* dijkstra =
        dynamic_cast<const AlgorithmDijkstra*>(gps->userMarkLine.PathFinderForLine.get());
    ASSERT_NE(dijkstra, nullptr);
    // The player's moves and the repeated mark all lead to the same goal road point, so each new
    // route walks the labels of the first search.
    EXPECT_EQ(dijkstra->Searches(), 1) << "one goal point, one search";

    // The quest goal set every frame does not hold the user route back.
    gps->qwestLine.RendererGameObject = nullptr;
    for (int frame = 0; frame < 30; ++frame) {
        gps->SetQwestPointPosition({-120, 0, 8});
        // Moves past the 5 m limit with frames 10 to 29 still to run. Those 20 steps exceed the 16
        // that sufficed for a check above, so the user route must come even though the quest goal
        // is set in every frame.
        if (frame == 10) {
            player.x += 6.0f;
        }
        Step();
    }
    EXPECT_EQ(renderer->calls, 4);

    gps->DeleteUserMarkPoint();
    EXPECT_FALSE(line->activeSelf());
    gps->EnableGPS(false);
    player.x += 50.0f;
    Step(30);
    // Null hand-overs are counted as well, so an unchanged 4 also shows that neither deleting the
    // mark nor switching off sent the renderer anything.
    EXPECT_EQ(renderer->calls, 4);
    GPSManager::PlayerPosition = nullptr;
}

TEST_F(GPSTest, PausedChecksComeEveryThirtyFrames) {
    Road({-200, 0, 10}, 3, 40.0f);
    Index();
    Vector3 player(-195, 0, 12);
    GPSManager::PlayerPosition = [&player]() { return std::optional(player); };
    auto* gps = Create("GPS")->AddComponent<GPSManager>();
    engine::GameObject* line = Create("UserMarkLine");
    auto* renderer = line->AddComponent<RecordingRenderer>();
    gps->userMarkLine.RendererGameObject = line;
    gps->Init(index, map);
    gps->EnableGPS(true);
    // Scaled time now stands still, so a check can only come due by another measure. The scale is
    // global and is put back at the end, or later tests would run paused.
    engine::Time::SetTimeScale(0.0f);
    gps->SetUserMarkPointPosition({-120, 0, 8});
    Step(29);
    EXPECT_EQ(renderer->calls, 0);
    Step();
    EXPECT_EQ(renderer->calls, 1) << "30 x 1/60 s";
    engine::Time::SetTimeScale(1.0f);
    GPSManager::PlayerPosition = nullptr;
}

TEST_F(GPSTest, TheRibbonLiesHalfItsWidthBesideTheRouteAndNarrowsOnTheBisector) {
    engine::GameObject* object = Create("Ribbon");
    object->AddComponent<engine::MeshFilter>();
    auto* meshRenderer = object->AddComponent<engine::MeshRenderer>();
    auto* ribbon = object->AddComponent<AdvancedGPSRenderer>();
    ribbon->Width = 10.0f;
    ribbon->Y = 0.05f;
    Step();

    std::vector<Vector3> straight = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    ribbon->SetPositions(&straight);
    const auto& vertices = ribbon->RibbonMesh()->vertices();
    // Room for 60 positions with two vertices each, and below for 59 segments with two triangles,
    // 6 indices, each. The route uses only the front of these arrays.
    ASSERT_EQ(vertices.size(), 120U);
    for (int i = 0; i < 3; ++i) {
        const float z = 10.0f * static_cast<float>(i);
        ExpectNear(vertices[2 * i], {-5, 0.05f, z}); // left of travel
        ExpectNear(vertices[2 * i + 1], {5, 0.05f, z});
    }
    // The first vertex past the three positions; the unused rest is kept at zero.
    ExpectNear(vertices[6], Vector3::zero);
    EXPECT_EQ(ribbon->RibbonMesh()->GetTriangles(0).size(), 354U);

    std::vector<Vector3> bend = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    ribbon->SetPositions(&bend);
    // At the right-angle turn both edges lie 5 m from the corner along the diagonal, about 3.54 m
    // on each axis. Keeping the full width through the bend would take about 7.07 m.
    const float d = 5.0f / std::sqrt(2.0f);
    ExpectNear(ribbon->RibbonMesh()->vertices()[2], {-d, 0.05f, 10 + d}); // outer side
    ExpectNear(ribbon->RibbonMesh()->vertices()[3], {d, 0.05f, 10 - d});

    // The simple form's repeated ends have no width, and position 1 keeps its left.
    std::vector<Vector3> repeated = {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}};
    ribbon->SetPositions(&repeated);
    const auto& tips = ribbon->RibbonMesh()->vertices();
    ExpectNear(tips[0], {0, 0.05f, 0});
    ExpectNear(tips[1], {0, 0.05f, 0});
    ExpectNear(tips[2], {-5, 0.05f, 0});
    ExpectNear(tips[3], {5, 0.05f, 0});
    ExpectNear(tips[6], {0, 0.05f, 10});
    ExpectNear(tips[7], {0, 0.05f, 10});

    // A long route grows the arrays silently; a shorter one reuses them.
    std::vector<Vector3> longRoute;
    // 61 positions need 122 vertices and 60 x 6 = 360 indices, just over the 120 and 354 available
    // so far. The grown arrays leave some room to spare.
    for (int i = 0; i < 61; ++i) {
        longRoute.emplace_back(0.0f, 0.0f, 5.0f * static_cast<float>(i));
    }
    ribbon->SetPositions(&longRoute);
    EXPECT_EQ(ribbon->VertexArrayLength(), 142);
    EXPECT_EQ(ribbon->TriangleArrayLength(), 414);
    EXPECT_EQ(ribbon->RibbonMesh()->vertices().size(), 142U);
    EXPECT_EQ(ribbon->RibbonMesh()->GetTriangles(0).size(), 414U);
    ribbon->SetPositions(&straight);
    ribbon->SetPositions(&straight);
    EXPECT_EQ(ribbon->VertexArrayLength(), 142);
    // Two segments fill indices 0 to 11, so 12 begins the first unused triangle. Zeroed indices
    // collapse it to a single vertex, which draws nothing left over from the long route.
    EXPECT_EQ(ribbon->RibbonMesh()->GetTriangles(0)[12], 0) << "empty triangles beyond";
    // During growth the last segment refers to vertices 120 and 121, which the mesh lacks until
    // the longer vertex array has been set.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << "vertices always before their indices";

    ribbon->SetPositions(nullptr);
    EXPECT_FALSE(meshRenderer->enabled()) << "no route hides the ribbon";
    std::vector<Vector3> one = {{0, 0, 0}};
    ribbon->SetPositions(&one);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Less than two positions"));
    // One position gives no direction to build a ribbon on. The call is refused with an error and
    // leaves the renderer hidden, as the null route before it did; the next valid route shows it
    // again.
    EXPECT_FALSE(meshRenderer->enabled());
    EXPECT_EQ(ribbon->RibbonMesh()->vertices()[0].z, 0.0f) << "the old drawing stays";
    ribbon->SetPositions(&bend);
    EXPECT_TRUE(meshRenderer->enabled());
}

TEST_F(GPSTest, TheSimpleLineTakesThePositionsAndEmptiesWithoutARoute) {
    engine::GameObject* object = Create("Line");
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* simple = object->AddComponent<Game::GPS::SimpleGPSRenderer>();
    std::vector<Vector3> route = {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}};
    simple->SetPositions(&route);
    // The positions arrive unchanged and in the same order, with no width or height applied.
    EXPECT_EQ(line->GetPositions(), route);
    simple->SetPositions(nullptr);
    EXPECT_EQ(line->positionCount(), 0);
}
