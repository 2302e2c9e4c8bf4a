/*
 * Converts small hand-made node graphs into the flat table of road points and checks the table.
 * Nodes refer to each other directly, while the points refer to each other by index into the same
 * table, so much of the checking is about those indices staying valid. CureNodes repairs the graph
 * in place and is meant to run before PrebuildRoadPoints; one test leaves it out to see what the
 * conversion then does. The fixture collects the nodes in creation order, and that list is what
 * gets converted.
 */
#include "game/city/RoadMapPreprocessor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/city/Node.h"
#include "game/city/TrafficManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using Game::Traffic::Node;
using testing_support::SceneFixture;

namespace {

class RoadMapPreprocessorTest : public SceneFixture {
protected:
    // Adds the node to the fixture's list as well, so creating one is enough to have it converted.
    // The first node made becomes point 0 in these tests.
    Node* MakeNode(const Vector3& at, int lines = 1) {
        GameObject* object = Create("Node" + std::to_string(nodes.size()));
        object->transform()->SetPosition(at);
        Node* node = object->AddComponent<Node>();
        node->LineCount = lines;
        nodes.push_back(node);
        return node;
    }
    static void Link(Node* from, Node* to, float spacer = 0.0f) {
        from->NodeLinks.push_back({to, spacer});
    }
    // Each direction carries its own spacer, which lets a test give the two ways different values.
    static void LinkBoth(Node* a, Node* b, float ab = 0.0f, float ba = 0.0f) {
        Link(a, b, ab);
        Link(b, a, ba);
    }

    RoadMapPreprocessor& converter = *Create("Tools")->AddComponent<RoadMapPreprocessor>();
    std::vector<Node*> nodes;
};

} // namespace

// The 120 m link is cut into three parts of 40 m, as two parts of 60 would still exceed 50. That
// makes five points: a, two split points, b and c.
TEST_F(RoadMapPreprocessorTest, LongLinksAreSplitEvenlyAndFiftyMetresAreNot) {
    Node* a = MakeNode({0, 0, 0}, 2);
    Node* b = MakeNode({0, 0, 120});
    Node* c = MakeNode({50, 0, 120});
    // Spacers of 1 one way and 3 the other give the mean of 2 expected on every segment in both
    // directions.
    LinkBoth(a, b, 1.0f, 3.0f);
    LinkBoth(b, c);
    const std::vector<RoadMapPoint> map = converter.PrebuildRoadPoints(&nodes);
    ASSERT_EQ(map.size(), 5u);
    // Walk from a to b: three segments of 40 m, each link with the mean spacer both ways.
    int at = 0;
    int previous = -1;
    for (const float z : {40.0f, 80.0f, 120.0f}) {
        int next = -1;
        for (const RoadMapLink& link : map[static_cast<std::size_t>(at)].links) {
            // Skipping the previous index keeps the walk from turning back, and the test on x
            // keeps it off c, which lies at x 50.
            if (link.index != previous && map[static_cast<std::size_t>(link.index)].Point.x == 0) {
                next = link.index;
                EXPECT_FLOAT_EQ(link.SpacerLineWidth, 2.0f);
            }
        }
        // Stops before -1 could be used as an index in the next line.
        ASSERT_GE(next, 0) << "no way on towards z " << z;
        EXPECT_NEAR(map[static_cast<std::size_t>(next)].Point.z, z, 1e-4f);
        previous = at;
        at = next;
    }
    const RoadMapPoint& middle = map[static_cast<std::size_t>(map[0].links[0].index)];
    // Node a has two lanes and b one, so a 2 here can only come from a.
    EXPECT_EQ(middle.LineCount, 2) << "split points take the starting point's lanes";
    EXPECT_EQ(middle.SpeedLimit, std::numeric_limits<float>::max());
    EXPECT_EQ(middle.links.size(), 2u);
    for (const RoadMapLink& link : middle.links) {
        EXPECT_FLOAT_EQ(link.SpacerLineWidth, 2.0f);
    }
    // b to c is exactly 50 m: a single link each way.
    const RoadMapPoint& bPoint = map[static_cast<std::size_t>(at)];
    // The walk ended at b, whose neighbours are the split point at z 80 and c itself. Had the 50 m
    // link been halved, b would lead to a point at x 25 instead.
    ASSERT_EQ(bPoint.links.size(), 2u);
    bool linksC = false;
    for (const RoadMapLink& link : bPoint.links) {
        linksC = linksC || map[static_cast<std::size_t>(link.index)].Point.x == 50.0f;
    }
    EXPECT_TRUE(linksC);
}

TEST_F(RoadMapPreprocessorTest, PointsKeepNodeDataAndInfiniteLimitIsStoredAsLargestFloat) {
    Node* a = MakeNode({1, 2, 3}, 3);
    Node* b = MakeNode({1, 2, 13});
    b->SpeedLimit = 30.0f;
    LinkBoth(a, b);
    // A node that takes part in no link gives no point, so the table holds two entries for three
    // nodes.
    MakeNode({100, 0, 100}); // no links: no point
    const std::vector<RoadMapPoint> map = converter.PrebuildRoadPoints(&nodes);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].Point.x, 1.0f);
    EXPECT_EQ(map[0].Point.z, 3.0f);
    EXPECT_EQ(map[0].LineCount, 3);
    // Node a keeps its default limit, which arrives as the largest finite float; b's 30 passes
    // through unchanged.
    EXPECT_EQ(map[0].SpeedLimit, 3.4028235e38f);
    EXPECT_EQ(map[1].SpeedLimit, 30.0f);
    ASSERT_EQ(map[0].links.size(), 1u);
    EXPECT_EQ(map[0].links[0].index, 1);
    EXPECT_EQ(map[1].links[0].index, 0);
    // A null list is accepted and gives an empty table.
    EXPECT_TRUE(converter.PrebuildRoadPoints(nullptr).empty());
}

TEST_F(RoadMapPreprocessorTest, CureAddsBackLinksAndDropsEmptyAndSelfLinks) {
    Node* a = MakeNode({0, 0, 0});
    Node* b = MakeNode({0, 0, 10});
    Link(a, b, 1.5f);
    Link(a, a);
    a->NodeLinks.push_back({nullptr, 0.0f});
    // Of a's three links only the one to b survives. Node b, which had none, gains a link back
    // with the same spacer of 1.5.
    RoadMapPreprocessor::CureNodes(nodes);
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    ASSERT_EQ(b->NodeLinks.size(), 1u);
    EXPECT_EQ(b->NodeLinks[0].Link.get(), a);
    EXPECT_FLOAT_EQ(b->GetSpaceLineWidthToNode(a), 1.5f);
    RoadMapPreprocessor::CureNodes(nodes);
    EXPECT_EQ(b->NodeLinks.size(), 1u) << "curing twice adds nothing";
    EXPECT_EQ(converter.PrebuildRoadPoints(&nodes).size(), 2u);
}

// Node c is linked to but has no links itself, so it gets no point and b's link to it has no index
// to store. Curing first would have given c a link back and a point with it.
TEST_F(RoadMapPreprocessorTest, UncuredLinkToANodeWithoutLinksIsDroppedWithAWarning) {
    Node* a = MakeNode({0, 0, 0});
    Node* b = MakeNode({0, 0, 10});
    Node* c = MakeNode({0, 0, 20});
    LinkBoth(a, b);
    Link(b, c);
    const std::vector<RoadMapPoint> map = converter.PrebuildRoadPoints(&nodes);
    ASSERT_EQ(map.size(), 2u);
    // Only b's link to a is left, and the loss is reported by exactly one warning.
    EXPECT_EQ(map[1].links.size(), 1u);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 1);
}

TEST_F(RoadMapPreprocessorTest, ConvertedMapIsADepthFirstWalkThatIndexesOnlyItself) {
    // A ring of four: points in the order the walk reaches them, links back and forth.
    Node* a = MakeNode({0, 0, 0});
    Node* b = MakeNode({0, 0, 10});
    Node* c = MakeNode({10, 0, 10});
    Node* d = MakeNode({10, 0, 0});
    LinkBoth(a, b);
    LinkBoth(b, c);
    LinkBoth(c, d);
    LinkBoth(d, a);
    const std::vector<RoadMapPoint> map = converter.PrebuildRoadPoints(&nodes);
    // Every side is 10 m, so nothing is split and the ring closes on the first point instead of
    // adding it twice.
    ASSERT_EQ(map.size(), 4u);
    for (std::size_t i = 0; i < map.size(); ++i) {
        ASSERT_EQ(map[i].links.size(), 2u);
        for (const RoadMapLink& link : map[i].links) {
            // The range is asserted before the index is used, so a bad link ends the test instead
            // of reading outside the table.
            ASSERT_GE(link.index, 0);
            ASSERT_LT(link.index, 4);
            bool back = false;
            for (const RoadMapLink& other : map[static_cast<std::size_t>(link.index)].links) {
                back = back || other.index == static_cast<int>(i);
            }
            // Each link must be answered by one from the other end. The order of the points is not
            // compared.
            EXPECT_TRUE(back);
        }
    }
}
