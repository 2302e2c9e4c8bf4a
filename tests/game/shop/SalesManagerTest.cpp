/*
 * Checks the daily sales: which items may be drawn, when a stored draw is kept and when a new one
 * is made. Items hang under the registry object, ItemsManager collects them in Init, and Start
 * then creates a SalesManager that compares the stored day with today's local midnight. The sales
 * are read through static functions and also stored in the preferences, so a second Start acts as
 * a restart of the game. The wall clock is fixed by the fixture, and a test moves it to reach
 * another day.
 */
#include "game/shop/SalesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/time/WallClock.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace {

using engine::GameObject;
using namespace std::chrono_literals;

// This item is registered first and so sits at index 0, outside the draw range [1, count): it is
// never on sale, although its price and flags would allow it.
constexpr int FirstID = 1;
constexpr int HeaderID = 2;
constexpr int FreeID = 3;
constexpr int HiddenID = 4;
constexpr int BoughtID = 5;
constexpr int SaleA = 6;
constexpr int SaleB = 7;

class SalesManagerTest : public testing_support::SceneFixture {
protected:
    SalesManagerTest() {
        engine::PlayerPrefs::Reset();
        // With local time an hour ahead of UTC, a midnight computed in UTC by mistake would give a
        // different stamp and fail the tests.
        engine::WallClock::SetUtcOffset(std::chrono::minutes(60));
        // 2026-12-28 22:00 local.
        engine::WallClock::Set(std::chrono::sys_days(std::chrono::year(2026) / 12 / 28) + 21h);
        registry = Create("ItemsManager");
        items = registry->AddComponent<ItemsManager>();
        shop = Create("Shop")->AddComponent<ShopManager>();
    }
    ~SalesManagerTest() override {
        // The fixed time and the preferences are set through static calls, so they would carry
        // over into later tests.
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Reset();
    }

    GameItem* Item(int id, int price) {
        GameObject* object = Create("Item" + std::to_string(id));
        // Items are parented to the registry because that is where Init looks for them; creation
        // order becomes registry order.
        object->transform()->SetParent(registry->transform(), false);
        auto* item = object->AddComponent<GameItem>();
        item->ID = id;
        item->ShopVariables.price = price;
        return item;
    }
    // One of each kind the draw must pass over, and two it may take.
    void FullRegistry() {
        Item(FirstID, 100);
        Item(HeaderID, 100)->ShopVariables.isDivision = true;
        Item(FreeID, 0);
        Item(HiddenID, 100)->ShopVariables.HideInShop = true;
        // Giving the item marks it as bought without a payment, which is what takes it out of the
        // draw.
        shop->Give(Item(BoughtID, 100), false);
        Item(SaleA, 100);
        Item(SaleB, 100);
        items->Init();
    }
    // Creates a new manager at each call, so calling it again in one test stands for the next
    // start of the game.
    SalesManager* Start() {
        auto* sales = Create("Sales")->AddComponent<SalesManager>();
        sales->Init();
        return sales;
    }
    // Gives 0 when no day is stored.
    static std::int64_t StoredDay() {
        return BaseProfile::ResolveValue<std::int64_t>(SalesManager::SalesUpdateTimeName, 0);
    }

    GameObject* registry = nullptr;
    ItemsManager* items = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(SalesManagerTest, AFirstStartStampsTodaysMidnightAndDrawsTwoEligibleItems) {
    FullRegistry();
    const std::int64_t midnight = TimeManager::TodayMidnight();
    // Local midnight of the 28th is 23:00 UTC on the 27th, hence the hour taken off.
    EXPECT_EQ(midnight, TimeManager::ToFileTime(
                            std::chrono::sys_days(std::chrono::year(2026) / 12 / 28) - 1h));
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // Dropping the stored day forces a new draw for this seed. It drops the bought items too,
        // so the shop reloads its now empty tables and gets the bought item again before Start.
        engine::PlayerPrefs::Reset();
        shop->LoadBI();
        shop->Give(items->GetItem(BoughtID), false);
        engine::Random::InitState(seed);
        Start();
        EXPECT_EQ(StoredDay(), midnight);
        const auto& sales = SalesManager::CurrentSales();
        EXPECT_EQ(sales, (BaseProfile::ResolveValue<std::map<int, int>>(
                             SalesManager::CurrentSalesName, {})));
        // The map is keyed by ID, so a repeated pick would collapse into one entry and show up
        // here as a size of 1.
        ASSERT_EQ(sales.size(), 2u) << "two different items";
        for (const auto& [id, percent] : sales) {
            EXPECT_TRUE(id == SaleA || id == SaleB) << id;
            EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30) << percent;
        }
    }
}

TEST_F(SalesManagerTest, TheSameDayKeepsTheStoredSalesEvenForAnItemBoughtSince) {
    FullRegistry();
    BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                          SalesManager::SalesUpdateTimeName);
    // Neither entry could come from a draw today: one item is already bought and 15 is not among
    // the drawn percentages. Finding both proves that the stored sales were kept.
    BaseProfile::StoreValue(std::map<int, int>{{BoughtID, 20}, {SaleA, 15}},
                            SalesManager::CurrentSalesName);
    SalesManager* sales = Start();
    EXPECT_FLOAT_EQ(SalesManager::GetSale(BoughtID), 20.0f);
    sales->SalesSprites = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(),
                           std::make_shared<engine::Sprite>()};
    std::shared_ptr<engine::Sprite> sprite;
    EXPECT_EQ(sales->GetSale(BoughtID, sprite), 20);
    // The badges run 10, 20, 30, so 20 % takes index 1.
    EXPECT_EQ(sprite, sales->SalesSprites[1]);
    EXPECT_EQ(sales->GetSale(SaleA, sprite), 15);
    // The variable still held the 20 % badge from the call before, so the function has to clear it
    // rather than leave it alone.
    EXPECT_EQ(sprite, nullptr) << "no badge for 15 %";
    EXPECT_EQ(sales->GetSale(SaleB, sprite), 0);
    EXPECT_EQ(sprite, nullptr);
}

// No timer: the sales of the day the game started stay past midnight until the next start.
TEST_F(SalesManagerTest, PastMidnightTheOldSalesStayUntilTheNextStart) {
    FullRegistry();
    BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                          SalesManager::SalesUpdateTimeName);
    BaseProfile::StoreValue(std::map<int, int>{{FirstID, 30}}, SalesManager::CurrentSalesName);
    Start();
    const std::int64_t yesterday = StoredDay();
    // From 22:00 to 01:00 on the next local day.
    engine::WallClock::Advance(3h);
    EXPECT_FLOAT_EQ(SalesManager::GetSale(FirstID), 30.0f);
    Start();
    EXPECT_FLOAT_EQ(SalesManager::GetSale(FirstID), 0.0f) << "drawn again, never the first";
    EXPECT_EQ(SalesManager::CurrentSales().size(), 2u);
    // Exactly one day later in ticks, so the stamp is the new midnight and not the moment of the
    // start.
    EXPECT_EQ(StoredDay(), yesterday + 24 * 3600 * TimeManager::TicksPerSecond);
}

// The draw range [1, count) is empty: nothing is drawn, nothing read past the registry.
TEST_F(SalesManagerTest, ARegistryOfOneItemOrNoneGivesNoSales) {
    Start();
    EXPECT_TRUE(SalesManager::CurrentSales().empty());
    // Otherwise the day stamped by the first Start would still match and the second would draw
    // nothing for the wrong reason.
    engine::PlayerPrefs::Reset();
    Item(FirstID, 100);
    items->Init();
    Start();
    EXPECT_TRUE(SalesManager::CurrentSales().empty());
    // The day is stamped even when there is nothing to sell, so an empty result counts as that
    // day's draw.
    EXPECT_NE(StoredDay(), 0);
}

// Fewer eligible items than sales: the bounded draw stores what it found.
TEST_F(SalesManagerTest, TooFewEligibleItemsEndTheDrawWithWhatItFound) {
    Item(FirstID, 100);
    Item(FreeID, 0);
    Item(SaleA, 100);
    items->Init();
    Start();
    // Of the two items inside the range one is free, so a draw that insisted on two sales would
    // never finish.
    EXPECT_EQ(SalesManager::CurrentSales().size(), 1u);
    EXPECT_EQ(SalesManager::CurrentSales().count(SaleA), 1u);
}

} // namespace
