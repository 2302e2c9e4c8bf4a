/*
 * Checks the street and sidewalk graphs as data first and then inside the loaded "Game" scene. The
 * data tests load a map through Resources and compare its points, links and limits with known
 * totals of the city's layout. The scene tests load the level, take one step and then ask the
 * traffic manager and the physics world about the same points. The fixture resets the stored
 * preferences on both sides of a test, so none of them leans on what another one saved.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/RoadMaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using content::scenes::RoadMapCarsPath;
using content::scenes::RoadMapPedestrianPath;
using testing_support::SceneFixture;

namespace {

class RoadMapsContentTest : public SceneFixture {
protected:
    // The store is reset before the content is registered, so whatever reads preferences from then
    // on sees fresh ones.
    RoadMapsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~RoadMapsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

// Every link has its way back and no segment is longer than the conversion allows.
void ExpectCuredAndSplit(RoadMap& map) {
    // The ASSERT checks return from this helper alone; the calling test carries on after a failure
    // here. The index is checked before it is used, since a link out of range would make the
    // lookup of its target invalid.
    for (int i = 0; i < map.Count(); ++i) {
        for (const RoadMapLink& link : map[i].links) {
            ASSERT_GE(link.index, 0);
            ASSERT_LT(link.index, map.Count());
            const RoadMapPoint& target = map[link.index];
            EXPECT_LE((target.Point - map[i].Point).magnitude(), TrafficManager::NodesMaxDistance);
            // A link from point 3 to point 4 passes when one of the links of point 4 has index 3.
            bool back = false;
            for (const RoadMapLink& other : target.links) {
                back = back || other.index == i;
            }
            EXPECT_TRUE(back) << "point " << i << " to " << link.index;
        }
    }
}

} // namespace

TEST_F(RoadMapsContentTest, TheStreetGridConvertsToEightyPointsAndLoadsAsItConverts) {
    const auto cars = engine::Resources::Load<RoadMap>(RoadMapCarsPath);
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->Count(), 80);
    ExpectCuredAndSplit(*cars);
    const auto again = content::scenes::ConvertRoadNodes(content::scenes::CarNodesPath);
    // Fatal on a mismatch, because the loop below indexes both maps by the count of the first.
    ASSERT_EQ(again->Count(), cars->Count());
    for (int i = 0; i < cars->Count(); ++i) {
        EXPECT_TRUE((*cars)[i].SameStoredData((*again)[i])) << "point " << i;
    }
    int crossings = 0;
    int limited = 0;
    for (int i = 0; i < cars->Count(); ++i) {
        EXPECT_EQ((*cars)[i].LineCount, 2);
        crossings += (*cars)[i].links.size() == 4 ? 1 : 0;
        limited += (*cars)[i].SpeedLimit == 30.0f ? 1 : 0;
        // A limit is either 30 or the largest float, which no speed exceeds; a third value fails
        // here and names itself in the output.
        if ((*cars)[i].SpeedLimit != 30.0f) {
            EXPECT_EQ((*cars)[i].SpeedLimit, std::numeric_limits<float>::max());
        }
    }
    EXPECT_EQ(crossings, 4);
    EXPECT_EQ(limited, 4);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The loop round the start building first (its points keep their places), then a loop round
// each of the nine blocks, 7.5 m in from the street centre lines, joined across the four-way
// crossings.
TEST_F(RoadMapsContentTest, TheSidewalksLoopRoundTheBlocksAndCrossAtTheFourWayCrossings) {
    const auto sidewalks = engine::Resources::Load<RoadMap>(RoadMapPedestrianPath);
    ASSERT_NE(sidewalks, nullptr);
    // 40 corners; sides of 85 m get one point between, of 185 m three.
    ASSERT_EQ(sidewalks->Count(), 100);
    ExpectCuredAndSplit(*sidewalks);
    EXPECT_EQ((*sidewalks)[0].Point, engine::Vector3(0, 0, 6));
    EXPECT_EQ((*sidewalks)[1].Point, engine::Vector3(0, 0, 26));
    int crossingCorners = 0;
    for (int i = 0; i < sidewalks->Count(); ++i) {
        const RoadMapPoint& point = (*sidewalks)[i];
        // Picks the block corners round the crossings at x and z of plus or minus 100. A corner at
        // x 92.5 gives 92.5 - 100 = -7.5 and one at 107.5 gives 7.5, so both sides of the street
        // match. Four values of x by four of z make the 16 corners counted below. These numbers
        // are exact in binary, so comparing floats with == is sound here.
        if (std::abs(std::abs(point.Point.x) - 100.0f) == 7.5f &&
            std::abs(std::abs(point.Point.z) - 100.0f) == 7.5f) {
            ++crossingCorners;
            EXPECT_EQ(point.links.size(), 4u) << "two sides and two ways across";
            for (const RoadMapLink& link : point.links) {
                const float length = ((*sidewalks)[link.index].Point - point.Point).magnitude();
                // Crossing the street from 92.5 to 107.5 is 15 m. Along a block, 85 m with one
                // point between gives 42.5 m pieces, and 185 m with three gives 46.25 m, so both
                // kinds of side come out above 40.
                EXPECT_TRUE(length == 15.0f || length > 40.0f) << length;
            }
        }
    }
    EXPECT_EQ(crossingCorners, 16);
}

TEST_F(RoadMapsContentTest, GameTrafficHasBothMapsFiledBySector) {
    world().LoadScene("Game");
    Step();
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    ASSERT_NE(traffic->m_RoadMapCars, nullptr);
    ASSERT_NE(traffic->m_RoadMapPedestrian, nullptr);
    // Adds up the points over the sectors. The total has to equal the 80 points of the car map, so
    // a point left out or filed twice would show, unless the two cancel out.
    std::size_t filed = 0;
    for (const auto& [sector, points] : traffic->sectorToRoadPoints) {
        filed += points.size();
    }
    EXPECT_EQ(filed, 80u);
    // The probe lies 2 m and 1 m off the crossing, about 2.24 m away, so the search has to return
    // the crossing itself.
    RoadMapPoint* nearest = traffic->FindClosestRoadPointFullSearch({-98, 0, -101});
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->Point, engine::Vector3(-100, 0, -100));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The ground carries every road and sidewalk point, and leaves the lake open to its bottom.
TEST_F(RoadMapsContentTest, TheGroundIsUnderEveryRoadAndSidewalkPointButNotUnderTheLake) {
    world().LoadScene("Game");
    Step();
    constexpr int TerrainMask = 1 << content::layers::Terrain;
    // The ray starts 5 m above the point and is 6 m long, so it finds ground down to 1 m below the
    // point. Ground deeper than that, such as a lake bed, counts as missing.
    const auto grounded = [](const engine::Vector3& point) {
        return engine::Physics::Raycast(point + engine::Vector3(0, 5, 0), engine::Vector3(0, -1, 0),
                                        6.0f, TerrainMask, engine::QueryTriggerInteraction::Ignore);
    };
    for (const char* path : {RoadMapCarsPath, RoadMapPedestrianPath}) {
        const auto map = engine::Resources::Load<RoadMap>(path);
        ASSERT_NE(map, nullptr) << path;
        for (int i = 0; i < map->Count(); ++i) {
            EXPECT_TRUE(grounded((*map)[i].Point)) << path << " point " << i;
        }
    }
    // Two opposite corners of the ground and a spot beside the lake have to be solid. The middle
    // of the lake and a point past the edge, at x 305, must not be.
    EXPECT_TRUE(grounded({-295, 0, 295}));
    EXPECT_TRUE(grounded({295, 0, -295}));
    EXPECT_TRUE(grounded({70, 0, 60}));
    EXPECT_FALSE(grounded({70, 0, 0}));
    EXPECT_FALSE(grounded({305, 0, 0}));
}
