/*
 * Checks the weighted tables from which prefabs are picked, and the lists of vehicles built around
 * them. A table is an ordered list of prefabs with weights: normalising scales the weights to
 * percentages, the two averaging functions build a new table out of several, and a pick draws one
 * entry by weight. Tests on weights compare exact values, while those on picks count many draws,
 * so they depend on shares and not on any single draw.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/city/CarList.h"
#include "game/city/CopsSpawnLists.h"
#include "game/city/PrefabDistribution.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using engine::GameObject;
using testing_support::SceneFixture;

namespace {

class SpawnTablesTest : public SceneFixture {
protected:
    SpawnTablesTest() : a(Create("A")), b(Create("B")), c(Create("C")) {}

    // The weights are taken as given and need not add up to 100; scaling them is left to the code
    // under test.
    static PrefabDistribution Table(std::initializer_list<PrefabDistribution::Chance> chances) {
        PrefabDistribution table;
        table.Chances = chances;
        return table;
    }
    // Answers -1 for a prefab that has no entry, which keeps it apart from an entry with a share
    // of 0.
    static float PercentOf(const PrefabDistribution& table, const GameObject* prefab) {
        for (const auto& chance : table.Chances) {
            if (chance.Prefab.get() == prefab) {
                return chance.Percent;
            }
        }
        return -1.0f;
    }
    std::map<GameObject*, int> Picks(const PrefabDistribution& table, int count) {
        std::map<GameObject*, int> picks;
        for (int i = 0; i < count; ++i) {
            // A missing key starts at 0, and a null pick would be counted under a null key.
            ++picks[table.GetRandomPrefab()];
        }
        return picks;
    }

    GameObject* a;
    GameObject* b;
    GameObject* c;
};

} // namespace

TEST_F(SpawnTablesTest, NormaliseRoundsToHundredthsKeepingOrderAndZeros) {
    PrefabDistribution thirds = Table({{a, 1}, {b, 1}, {c, 1}});
    thirds.Normalize();
    for (const auto& chance : thirds.Chances) {
        // Each third is rounded on its own, so the sum is 99.99 and the missing hundredth is not
        // handed to any entry.
        EXPECT_FLOAT_EQ(chance.Percent, 33.33f);
    }
    PrefabDistribution withZero = Table({{a, 3}, {b, 0}, {c, 1}});
    withZero.Normalize();
    ASSERT_EQ(withZero.Chances.size(), 3u);
    EXPECT_EQ(withZero.Chances[1].Prefab.get(), b);
    EXPECT_FLOAT_EQ(withZero.Chances[0].Percent, 75.0f);
    EXPECT_FLOAT_EQ(withZero.Chances[1].Percent, 0.0f);
    EXPECT_FLOAT_EQ(withZero.Chances[2].Percent, 25.0f);
    // Exact halves of a hundredth go to the even neighbour: 0.125 -> 0.12, 99.875 -> 99.88.
    PrefabDistribution half = Table({{a, 0.125f}, {b, 99.875f}});
    // Both weights are exact in binary and add up to 100, so scaling leaves them as they are and
    // only the rounding shows.
    half.Normalize();
    EXPECT_FLOAT_EQ(half.Chances[0].Percent, 0.12f);
    EXPECT_FLOAT_EQ(half.Chances[1].Percent, 99.88f);
}

// A total of 0 cannot be scaled to 100, so Normalize logs an error and keeps the weights.
TEST_F(SpawnTablesTest, TableSummingToZeroIsLeftAsItIsAndNeverPicked) {
    PrefabDistribution zeros = Table({{a, 0}, {b, 0}});
    zeros.Normalize();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(zeros.Chances[0].Percent, 0.0f);
    EXPECT_EQ(zeros.Chances[1].Percent, 0.0f);
    EXPECT_EQ(zeros.GetRandomPrefab(), nullptr);
    PrefabDistribution empty;
    EXPECT_EQ(empty.GetRandomPrefab(), nullptr);
    // The count runs on through the test: one error came from Normalize, and the two picks
    // together add one more.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 2);
}

TEST_F(SpawnTablesTest, AveragingMergesByTemplateInOrderOfFirstOccurrence) {
    const PrefabDistribution first = Table({{a, 100}});
    const PrefabDistribution second = Table({{b, 50}, {a, 50}});
    // Missing entries count as 0: a gets (100 + 50) / 2 = 75 and b gets (0 + 50) / 2 = 25. The
    // first table names a first, so a leads the result.
    const PrefabDistribution mean = PrefabDistribution::AverageDistribution({&first, &second});
    ASSERT_EQ(mean.Chances.size(), 2u);
    EXPECT_EQ(mean.Chances[0].Prefab.get(), a);
    EXPECT_FLOAT_EQ(mean.Chances[0].Percent, 75.0f);
    EXPECT_FLOAT_EQ(mean.Chances[1].Percent, 25.0f);
    EXPECT_FLOAT_EQ(first.Chances[0].Percent, 100.0f) << "inputs untouched";
}

TEST_F(SpawnTablesTest, DistanceMixWeighsByInverseDistanceAndDropsTinyShares) {
    const PrefabDistribution near = Table({{a, 1}});
    const PrefabDistribution far = Table({{b, 1}});
    const PrefabDistribution mix =
        PrefabDistribution::AverageDistanceDistribution({{&near, 2.0f}, {&far, 6.0f}});
    // The weights 1/2 and 1/6 stand in the ratio 3 to 1, which gives 75 and 25.
    EXPECT_FLOAT_EQ(PercentOf(mix, a), 75.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix, b), 25.0f);

    // c's 0.2 % of the far table weighs 0.05 after mixing: dropped to 0, never picked.
    const PrefabDistribution farWithRare = Table({{b, 99.8f}, {c, 0.2f}});
    const PrefabDistribution rare =
        PrefabDistribution::AverageDistanceDistribution({{&near, 2.0f}, {&farWithRare, 6.0f}});
    // An exact 0 and not -1: the entry stays in the table and only its share is dropped.
    EXPECT_EQ(PercentOf(rare, c), 0.0f);
    const auto picks = Picks(rare, 2000);
    EXPECT_EQ(picks.count(c), 0u);
    // This holds only if each table is scaled to 100 before mixing. With the raw weights, a would
    // count 1 × 0.75 against 99.8 × 0.25 for b.
    EXPECT_GT(picks.at(a), picks.at(b));
}

TEST_F(SpawnTablesTest, PickFollowsTheWeightsAndADrawOfTheTotalSkipsZeroEntries) {
    const PrefabDistribution table = Table({{a, 25}, {b, 75}, {c, 0}});
    const auto picks = Picks(table, 4000);
    EXPECT_EQ(picks.count(c), 0u);
    // For 4000 draws at 25 % the standard deviation is about 0.007, so a tolerance of 0.03 leaves
    // more than four of them.
    EXPECT_NEAR(picks.at(a) / 4000.0, 0.25, 0.03);
    // A single positive entry before a zero one: every draw, the total included, gives it.
    const PrefabDistribution lastZero = Table({{a, 50}, {c, 0}});
    EXPECT_EQ(Picks(lastZero, 500), (std::map<GameObject*, int>{{a, 500}}));
}

TEST_F(SpawnTablesTest, StatusListsEveryEntry) {
    const PrefabDistribution table = Table({{a, 33.33f}, {b, 66.67f}});
    // Entries come in table order with two decimals, and the last line ends in a newline too.
    EXPECT_EQ(table.GetStatusForLog(), "33.33% - A\n66.67% - B\n");
}

// Star 1 stands for the first list, so the index is the star count less one, held within the list:
// 0 gives the first of three and 5 the last. Without lists there is nothing to hold it to, and the
// answer is null.
TEST_F(SpawnTablesTest, CopsListsClampTheStarCountAndNoListsGiveNone) {
    CopsSpawnLists cops;
    EXPECT_EQ(cops.GetListByStar(1), nullptr);
    for (int i = 0; i < 3; ++i) {
        cops.m_Details.push_back(std::make_shared<SpawnVehicleList>());
    }
    EXPECT_EQ(cops.GetListByStar(0), cops.m_Details[0].get());
    EXPECT_EQ(cops.GetListByStar(1), cops.m_Details[0].get());
    EXPECT_EQ(cops.GetListByStar(2), cops.m_Details[1].get());
    EXPECT_EQ(cops.GetListByStar(5), cops.m_Details[2].get());
}

TEST_F(SpawnTablesTest, EmptyCarListGivesNoVehicle) {
    const CarList list;
    // The result is a handle even for an empty list; it is its target that is null.
    EXPECT_EQ(list.GetRandomVehicle().Target(), nullptr);
}
