/*
 * Checks the traffic manager's work on road maps: where a lane runs between two points, which
 * point and lane a traveller gets next, and which point lies nearest to a place. A map is a list
 * of points whose links hold indices into that list. Tests build one by adding points in index
 * order, so a link may name a point that is added later. Lane geometry and nearest-point searches
 * go through the manager object, while routing and spacers are static and need only the map.
 */
#include "game/city/RoadMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/city/TrafficManager.h"
#include "game/core/SectorManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

using engine::GameObject;
using engine::Vector3;
using testing_support::SceneFixture;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RoadMapTest : public SceneFixture {
protected:
    // With lanes 3 m wide, the middle of lane 1 lies 1.5 m from the road's centre line and that of
    // lane 2 lies 4.5 m from it.
    RoadMapTest() {
        traffic = Create("Traffic")->AddComponent<TrafficManager>();
        traffic->RoadLineSize = 3.0f;
    }

    // A straight road along +z every 10 m, each point linked to its neighbours.
    static std::shared_ptr<RoadMap> Straight(int count, float spacer = 0.0f) {
        // Links go to the previous point first and then to the next. The two end points have a
        // single link and so act as dead ends.
        auto map = std::make_shared<RoadMap>();
        for (int i = 0; i < count; ++i) {
            RoadMapPoint point{Vector3(0, 0, 10.0f * static_cast<float>(i)), {}};
            if (i > 0) {
                point.links.push_back({i - 1, spacer});
            }
            if (i + 1 < count) {
                point.links.push_back({i + 1, spacer});
            }
            map->Add(point);
        }
        return map;
    }

    TrafficManager* traffic = nullptr;
};

} // namespace

// The sideways distance is the spacer plus the lanes up to the lane's middle: for lane 2 with
// spacer 1, 1 + 3 + 1.5 = 5.5. The height of 0.5 is added to both ends.
TEST_F(RoadMapTest, StraightRoadLanesLieRightOfTravelRaisedAndNotPulledBack) {
    struct Case {
        int line;
        float spacer;
        float right;
    };
    for (const Case c :
         {Case{1, 0.0f, 1.5f}, Case{2, 0.0f, 4.5f}, Case{1, 1.0f, 2.5f}, Case{2, 1.0f, 5.5f}}) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " spacer " << c.spacer);
        auto map = Straight(4, c.spacer);
        Vector3 start;
        Vector3 end;
        // Points 1 and 2 are inner points with two links each. They are no crossings, so the lane
        // runs the full 10 m between them.
        traffic->CalcTargetPoint(*map, (*map)[1], (*map)[2], c.line, start, end);
        ExpectNear(start, {c.right, 0.5f, 10.0f});
        ExpectNear(end, {c.right, 0.5f, 20.0f});
        // The other way round the lane lies on the other side.
        traffic->CalcTargetPoint(*map, (*map)[2], (*map)[1], c.line, start, end);
        ExpectNear(start, {-c.right, 0.5f, 20.0f});
        ExpectNear(end, {-c.right, 0.5f, 10.0f});
    }
}

// The crossing has four links and two lanes. The lane towards z 20 ends at z 12, 8 m short, which
// is 4 m for each of the crossing's lanes.
TEST_F(RoadMapTest, LaneEndsShortOfACrossingByShiftTimesItsLaneCount) {
    traffic->OffsetFromCrossRoadPoint = 1.0f;
    auto map = std::make_shared<RoadMap>();
    map->Add({Vector3(0, 0, 0), {{1, 0.0f}}});
    RoadMapPoint cross{Vector3(0, 0, 20), {{0, 0.0f}, {2, 0.0f}, {3, 0.0f}, {4, 0.0f}}, 2};
    map->Add(cross);
    map->Add({Vector3(0, 0, 40), {{1, 0.0f}}});
    map->Add({Vector3(20, 0, 20), {{1, 0.0f}}});
    map->Add({Vector3(-20, 0, 20), {{1, 0.0f}}});
    Vector3 start;
    Vector3 end;
    traffic->CalcTargetPoint(*map, (*map)[0], (*map)[1], 1, start, end);
    ExpectNear(end, {1.5f, 0.5f, 12.0f});
    // Point 0 has a single link and is no crossing, so the lane's start is not moved along the
    // road.
    ExpectNear(start, {1.5f, 0.5f, 0.0f});
    // Leaving the crossing the lane starts past it.
    traffic->CalcTargetPoint(*map, (*map)[1], (*map)[2], 1, start, end);
    // The same 8 m applies when leaving: 20 + 8 = 28.
    ExpectNear(start, {1.5f, 0.5f, 28.0f});
}

// The first leg's lane runs along x 1.5 and the second's along z 8.5, right of travel towards +x.
// They meet at (1.5, 8.5), so cars can turn without a jump between lanes.
TEST_F(RoadMapTest, RightAngleCornerWidensTheLaneBySqrtTwo) {
    auto map = std::make_shared<RoadMap>();
    map->Add({Vector3(0, 0, 0), {{1, 0.0f}}});
    map->Add({Vector3(0, 0, 10), {{0, 0.0f}, {2, 0.0f}}});
    map->Add({Vector3(10, 0, 10), {{1, 0.0f}}});
    Vector3 start;
    Vector3 end;
    traffic->CalcTargetPoint(*map, (*map)[0], (*map)[1], 1, start, end);
    // On the bisector, 1.5 m from both offset lines' centre: the inner corner.
    ExpectNear(end, {1.5f, 0.5f, 8.5f});
    // Measured from the corner at z 10 and without the raised height, the offset is (1.5, -1.5),
    // about 2.12 m long.
    const Vector3 flat(end.x, 0.0f, end.z - 10.0f);
    EXPECT_NEAR(flat.magnitude(), 1.5f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(RoadMapTest, SpacerOfOneWayLinkServesBothWaysAndTwoWaysGiveTheMean) {
    RoadMap map;
    map.Add({Vector3(0, 0, 0), {{1, 2.0f}}});
    map.Add({Vector3(0, 0, 10), {}});
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(map, map[0], map[1]), 2.0f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(map, map[1], map[0]), 2.0f);
    // With 2 one way and now 4 the other, the result becomes 3 whichever point is named first.
    map[1].links.push_back({0, 4.0f});
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(map, map[0], map[1]), 3.0f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(map, map[1], map[0]), 3.0f);
    map.Add({Vector3(0, 0, 20), {}});
    // Points 0 and 2 have no link in either direction, which gives 0 instead of a failure.
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(map, map[0], map[2]), 0.0f);
}

// Point 0 leads only back to point 1, so from and to end up swapped. The lane is drawn anew from
// the three lanes of point 1.
TEST_F(RoadMapTest, DeadEndSendsTheTravellerBackWithAFreshLane) {
    auto map = Straight(3);
    (*map)[1].LineCount = 3;
    std::set<int> lanes;
    for (int i = 0; i < 200; ++i) {
        // GetNextRoute overwrites from, to and line, so they are set afresh in each round.
        RoadMapPoint* from = &(*map)[1];
        RoadMapPoint* to = &(*map)[0];
        int line = 1;
        TrafficManager::GetNextRoute(*map, from, to, line);
        ASSERT_EQ(from, &(*map)[0]);
        ASSERT_EQ(to, &(*map)[1]);
        lanes.insert(line);
    }
    // With an even draw, 200 rounds make it all but certain that each of the three lanes turns up,
    // and nothing outside 1 to 3 may.
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));
}

// Going on from point 1 to point 2 the lane count rises from one to two, so the lane is drawn
// again. Between points 3 and 4 it stays at two and the lane must not change.
TEST_F(RoadMapTest, OneLaneToTwoLanesRechoosesAmongTwoAndStraightRoadsKeepTheLane) {
    auto map = Straight(5);
    (*map)[2].LineCount = 2;
    (*map)[3].LineCount = 2;
    (*map)[4].LineCount = 2;
    std::set<int> lanes;
    for (int i = 0; i < 200; ++i) {
        RoadMapPoint* from = &(*map)[0];
        RoadMapPoint* to = &(*map)[1];
        int line = 1;
        TrafficManager::GetNextRoute(*map, from, to, line);
        // Point 1 also links back to point 0, which is the way the traveller came from.
        ASSERT_EQ(to, &(*map)[2]) << "never back while a way on exists";
        lanes.insert(line);
        // 2 lanes to 2 lanes in the middle of a road keeps the lane.
        int kept = 2;
        RoadMapPoint* from2 = &(*map)[2];
        RoadMapPoint* to2 = &(*map)[3];
        TrafficManager::GetNextRoute(*map, from2, to2, kept);
        ASSERT_EQ(to2, &(*map)[4]);
        ASSERT_EQ(kept, 2);
    }
    EXPECT_EQ(lanes, (std::set<int>{1, 2}));
}

// The point reached has no links, so the traveller turns round towards point 0. The lane may be
// any of that point's two.
TEST_F(RoadMapTest, PointWithoutLinksTurnsTheTravellerBack) {
    RoadMap map;
    map.Add({Vector3(0, 0, 0), {{1, 0.0f}}, 2});
    map.Add({Vector3(0, 0, 10), {}});
    RoadMapPoint* from = &map[0];
    RoadMapPoint* to = &map[1];
    int line = 1;
    TrafficManager::GetNextRoute(map, from, to, line);
    EXPECT_EQ(from, &map[1]);
    EXPECT_EQ(to, &map[0]);
    EXPECT_GE(line, 1);
    EXPECT_LE(line, 2);
    // The choice of a next point itself answers null here; the turn back is made by GetNextRoute.
    EXPECT_EQ(TrafficManager::BestDestinationPoint(map, map[1]), nullptr);
}

TEST_F(RoadMapTest, FullSearchesReturnTheFirstOfEquallyNearPointsOrNullWithoutAMap) {
    // Neither map has been assigned yet, and the searches answer null.
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch(Vector3::zero), nullptr);
    EXPECT_EQ(traffic->FindClosestPedestrianPointFullSearch(Vector3::zero), nullptr);
    auto map = std::make_shared<RoadMap>();
    map->Add({Vector3(10, 0, 0), {}});
    map->Add({Vector3(-1, 0, 0), {}});
    map->Add({Vector3(1, 0, 0), {}});
    traffic->m_RoadMapCars = map;
    // The pedestrian map is a separate copy, so the returned pointer also tells which of the two
    // maps was searched.
    traffic->m_RoadMapPedestrian = std::make_shared<RoadMap>(*map);
    // Points 1 and 2 are both 1 m away; the one added first wins.
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch(Vector3::zero), &(*map)[1]);
    EXPECT_EQ(traffic->FindClosestPedestrianPointFullSearch(Vector3::zero),
              &(*traffic->m_RoadMapPedestrian)[1]);
    EXPECT_EQ(traffic->FindClosestRoadPointFullSearch({9, 0, 0}), &(*map)[0]);
}

TEST_F(RoadMapTest, SectorSearchIgnoresAPointAcrossTheBorder) {
    GameObject* camera = Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    Create("Sectors")->AddComponent<SectorManager>();
    // Sectors of 100 m from -500: x = 0 is a border.
    auto sidewalks = std::make_shared<RoadMap>();
    sidewalks->Add({Vector3(0.5f, 0, 50), {}});
    sidewalks->Add({Vector3(30, 0, 50), {}});
    sidewalks->Add({Vector3(0.5f, 0, 52), {}});
    traffic->m_RoadMapPedestrian = sidewalks;
    traffic->m_RoadMapCars = Straight(2);
    // Both maps must be assigned before this frame, as the searches by sector below rely on points
    // already sorted into sectors.
    Step();
    // The point at x 0.5 is only 1 m away but on the other side of the border at x 0, so the
    // sector search finds nothing. The full search below does find it.
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({-0.5f, 0, 50}), nullptr);
    // The points at z 50 and z 52 are equally far from z 51, and again the first one is returned.
    EXPECT_EQ(traffic->FindClosestPedestrianPoint({1.0f, 0, 51}), &(*sidewalks)[0]);
    EXPECT_EQ(traffic->FindClosestPedestrianPointFullSearch({-0.5f, 0, 50}), &(*sidewalks)[0]);
    const int sector = SectorManager::Instance().GetSector(Vector3(0, 0, 10));
    // The count is asserted first because indexing a standard map with a missing key would add an
    // empty entry.
    ASSERT_EQ(traffic->sectorToRoadPoints.count(sector), 1u);
    EXPECT_EQ(traffic->sectorToRoadPoints[sector].size(), 2u);
}

// The route target is kept as an index, not a pointer. In the copy it therefore leads to the
// copy's own point, moved to x 5, while the source's point stays at x 0.
TEST_F(RoadMapTest, CopiedMapKeepsItsRouteIndicesAndDefaultsMeanNoLimit) {
    RoadMap map;
    map.Add({Vector3(0, 0, 0), {{1, 0.0f}}});
    map.Add({Vector3(0, 0, 10), {{0, 0.0f}}});
    EXPECT_EQ(map[0].SpeedLimit, std::numeric_limits<float>::max());
    EXPECT_EQ(map[0].LineCount, 1);
    map[0].NextPointToQwest = 1;
    RoadMap copy(map);
    copy[1].Point = Vector3(5, 0, 5);
    EXPECT_EQ(copy[copy[0].NextPointToQwest].Point.x, 5.0f);
    EXPECT_EQ(map[map[0].NextPointToQwest].Point.x, 0.0f);
}
