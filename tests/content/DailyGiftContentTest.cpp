// The daily gift in the game screen: a first start pauses on the gift panel until its take
// button is tapped, which pays the day's gift; the same day the panel stays away, the next day
// offers the next gift, and the seventh gives the medicine kit and starts the cycle again.

#include "content/scenes/DailyGift.h"
#include "content/scenes/PlayerManagers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusUIButton.h"
#include "game/missions/DailyBonusesManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopManager.h"
#include "tests/content/GameplayFixture.h"
#include "tests/content/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace content::scenes;

// Forgetting the returning player in the constructor makes each test begin as a first start. A
// test that needs another position in the cycle stores it before it calls LoadGame.
class DailyGiftContentTest : public testing_support::GameplayFixture {
protected:
    DailyGiftContentTest() { testing_support::ForgetReturningPlayer(); }

    // Found while hidden too.
    static GameObject* Panel() {
        // Goes through the parent's transform, since the tests also ask for the panel on a day
        // without a gift, when it exists but is inactive.
        engine::Transform* panel =
            GameObject::Find("UI/Canvas/Game")->transform()->Find("DailyGift");
        return panel != nullptr ? panel->gameObject() : nullptr;
    }

    // Touches the middle of the object, halfway between two opposite corners, and gives press and
    // release a step each. The world is stepped directly, so taps also work while the gift panel
    // holds the time scale at 0.
    static void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f);
        engine::InputFeed::TouchBegan(3, middle);
        engine::World::Current().Step();
        engine::InputFeed::TouchEnded(3);
        engine::World::Current().Step();
    }

    // Days count from 0, so Entry(2) is the third day. A day past the end of the list gives null,
    // which the tests use to check the list's length.
    static GameObject* Entry(int day) {
        engine::Transform* list = GameObject::Find(DailyGiftListContent)->transform();
        return day < list->childCount() ? list->GetChild(day)->gameObject() : nullptr;
    }

    // The content lines' texts, in order.
    static std::vector<std::string> Lines() {
        std::vector<std::string> texts;
        engine::Transform* lines = GameObject::Find(DailyGiftLines)->transform();
        for (int i = 0; i < lines->childCount(); ++i) {
            GameObject* line = lines->GetChild(i)->gameObject();
            // Inactive lines are skipped, so the result holds what the player can read and not
            // what a hidden line still contains.
            if (line->activeSelf()) {
                texts.push_back(line->transform()
                                    ->Find("Text")
                                    ->gameObject()
                                    ->GetComponent<engine::ui::Text>()
                                    ->text());
            }
        }
        return texts;
    }

    static int StoredIndex() {
        // The fallback of -1 keeps "nothing stored" apart from a stored 0, which is a real
        // position: the first gift.
        return BaseProfile::ResolveValue<int>(DailyBonusesManager::currentBonusIndexKey, -1);
    }
};

TEST_F(DailyGiftContentTest, AFirstStartPausesOnTheGiftUntilTakenThenTheNextDayOffersTheNext) {
    LoadGame();
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy()) << "a first start offers the gift";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the panel holds the game";
    // The last day is entry DailyGiftDays - 1. If it exists, so do the ones before it.
    ASSERT_NE(Entry(DailyGiftDays - 1), nullptr) << "the whole cycle is listed";
    // The enlarged entry is the selected one, and the others stay at normal size. The same scale
    // is used below to follow the selection to the third day and back.
    EXPECT_EQ(Entry(0)->transform()->localScale(), engine::Vector3(1.3f, 1.3f, 1.0f));
    EXPECT_EQ(Entry(1)->transform()->localScale(), engine::Vector3::one);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"代币：500"}));

    // Tapping the third day shows what it gives; the take button still pays the first.
    Tap(Entry(2));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"宝石：5"}));
    EXPECT_EQ(Entry(2)->transform()->localScale(), engine::Vector3(1.3f, 1.3f, 1.0f));
    EXPECT_EQ(Entry(0)->transform()->localScale(), engine::Vector3::one);
    // Read after the third day is selected and before the take button is tapped. Gems that stay
    // the same show that the 5 gems on display were not paid.
    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    Tap(GameObject::Find(DailyGiftTakeButton));
    EXPECT_EQ(PlayerInfoManager::Money(), money + 500);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs on";
    EXPECT_EQ(StoredIndex(), 1);
    // The stored time is the day's midnight, not the moment of the tap, so the hour at which a
    // gift was taken does not matter.
    EXPECT_EQ(
        BaseProfile::ResolveValue<std::int64_t>(DailyBonusesManager::bonusReceivingTimeKey, 0),
        TimeManager::TodayMidnight());

    // The same day, the game again: no gift.
    world().LoadScene("Game");
    // After a reload the panel is fetched again through Panel(), because the earlier pointer
    // belongs to the scene that was replaced.
    Step(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The next day: the second gift, the first shown as taken.
    engine::WallClock::Advance(std::chrono::hours(24));
    world().LoadScene("Game");
    Step(2);
    // The wall clock was moved 24 hours on before the reload, so the stored midnight is now a day
    // old and the next gift is due.
    ASSERT_TRUE(Panel()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Entry(1)->transform()->localScale(), engine::Vector3(1.3f, 1.3f, 1.0f));
    auto* manager = DailyBonusesManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Entry(0)->GetComponent<DailyBonusUIButton>()->Image->sprite(),
              manager->Bonuses[0].ReceivedIcon);
    EXPECT_EQ(Entry(1)->GetComponent<DailyBonusUIButton>()->Image->sprite(),
              manager->Bonuses[1].Icon);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"代币：1000"}));
    Tap(GameObject::Find(DailyGiftTakeButton));
    // Still measured from the amount before the first gift: 500 on the first day and 1000 on the
    // second. This also shows that the money lasted through two reloads.
    EXPECT_EQ(PlayerInfoManager::Money(), money + 1500);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(StoredIndex(), 2);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(DailyGiftContentTest, TheSeventhGiftIsTheMedicineKitAndTheCycleStartsAgain) {
    // The index counts from 0, so the last gift is one less than the number of days. It is stored
    // before the scene loads, because the offer is already on the panel once loading is done.
    BaseProfile::StoreValue<int>(DailyGiftDays - 1, DailyBonusesManager::currentBonusIndexKey);
    LoadGame();
    ASSERT_TRUE(Panel()->activeInHierarchy());
    EXPECT_EQ(Entry(DailyGiftDays - 1)->transform()->localScale(),
              engine::Vector3(1.3f, 1.3f, 1.0f));
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    GameItem* kit = shop->GetItem(MedicineItemID);
    ASSERT_NE(kit, nullptr);
    // The expected line is taken from the shop item itself, so renaming the kit does not break the
    // test.
    EXPECT_EQ(Lines(), (std::vector<std::string>{kit->ShopVariables.Name}));
    const int kits = shop->GetBIValue(MedicineItemID, false);

    Tap(GameObject::Find(DailyGiftTakeButton));
    EXPECT_FALSE(Panel()->activeInHierarchy());
    // Compared with the count read before the tap, so it holds whatever number of kits the player
    // starts with.
    EXPECT_EQ(shop->GetBIValue(MedicineItemID, false), kits + 1);
    EXPECT_EQ(StoredIndex(), 0) << "after the last gift the first comes again";
}

} // namespace
