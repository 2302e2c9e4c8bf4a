// The daily gift: the offer once a local day, the cycle moving on (and round), what each day
// shows, and the pay-out.

#include "game/missions/DailyBonusesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusUIButton.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopManager.h"
#include "game/ui/BackButton.h"
#include "game/ui/BonusInfoPrimitive.h"
#include "game/ui/UIGame.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace std::chrono;

// Each call makes a separate sprite, and the tests compare pointers, so two icons never match by
// looking alike.
std::shared_ptr<engine::Sprite> NewSprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2),
                                  engine::Rect(0, 0, 2, 2));
}

// A test plays through several game starts by setting the wall clock and building the manager
// anew, while the stored index and day carry over between them. The panel being shown is the sign
// that a gift is offered.
class DailyBonusesManagerTest : public testing_support::SceneFixture {
protected:
    DailyBonusesManagerTest() {
        // The stored index and day outlive the scene, so they are cleared here and again in the
        // destructor. Otherwise one test's gift would decide what the next is offered.
        engine::PlayerPrefs::Reset();
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
        Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        Create("UI")->AddComponent<UIGame>();
        gems = NewSprite();
        money = NewSprite();
        item = NewSprite();
        shop = Create("Shop")->AddComponent<ShopManager>();
        shop->ShopIcons.Gems = gems;
        shop->ShopIcons.Money = money;
        GameObject* itemObject = Create("Item");
        gift = itemObject->AddComponent<GameItem>();
        // The ID the tests pass to IsBought, to tell whether the shop really handed the item over.
        gift->ID = 42;
        gift->ShopVariables.Name = "火箭筒";
        gift->ShopVariables.ItemIcon = item;
        gift->ShopVariables.PerStackAmount = 1;
        for (int i = 0; i < 7; ++i) {
            icons.push_back(NewSprite());
            received.push_back(NewSprite());
        }
    }
    ~DailyBonusesManagerTest() override { engine::PlayerPrefs::Reset(); }

    // The game scene's manager: a panel holding the scroll list, the entry and line
    // templates; the stored values are read as it is made.
    DailyBonusesManager* Make(int cycle = 7) {
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("DailyBonuses");
        auto* manager = object->AddComponent<DailyBonusesManager>();
        for (int i = 0; i < cycle; ++i) {
            DailyBonus bonus;
            bonus.Icon = icons[static_cast<std::size_t>(i)];
            bonus.ReceivedIcon = received[static_cast<std::size_t>(i)];
            // Each day pays a different sum, from 100 on the first to 700 on the seventh, so the
            // amount paid tells which day's gift it was.
            bonus.Money = 100 * (i + 1);
            manager->Bonuses.push_back(bonus);
        }
        panel = Create("Panel");
        panel->AddComponent<engine::RectTransform>();
        GameObject* list = Create("List");
        list->AddComponent<engine::RectTransform>()->SetParent(panel->transform());
        auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
        GameObject* content = Create("Content");
        scroll->content = content->AddComponent<engine::RectTransform>();
        content->transform()->SetParent(list->transform());
        manager->BonusListRect = scroll;
        GameObject* entry = world().CreateTemplate("Entry");
        entry->AddComponent<engine::RectTransform>();
        entry->AddComponent<DailyBonusUIButton>()->Image = entry->AddComponent<engine::ui::Image>();
        manager->EmptyBonus = entry;
        GameObject* line = world().CreateTemplate("Line");
        line->AddComponent<engine::RectTransform>();
        auto* info = line->AddComponent<BonusInfoPrimitive>();
        info->InfoText = line->AddComponent<engine::ui::Text>();
        info->IconImage = line->AddComponent<engine::ui::Image>();
        manager->InfoPrimitivePrefab = line;
        GameObject* lines = Create("Lines");
        lines->transform()->SetParent(panel->transform());
        manager->ContentContainer = lines->transform();
        // Hidden to begin with, so a panel found active was opened by the manager.
        panel->SetActive(false);
        return manager;
    }

    // Reads the list as it stands on the panel, in child order, so entry i belongs to day i of the
    // cycle. The pointers are good only until the next StartAt, which destroys the panel.
    std::vector<DailyBonusUIButton*> Entries(const DailyBonusesManager& manager) const {
        std::vector<DailyBonusUIButton*> entries;
        engine::Transform* content = manager.BonusListRect->content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            entries.push_back(content->GetChild(i)->GetComponent<DailyBonusUIButton>());
        }
        return entries;
    }

    // Gives each line of the shown day as its text and icon, in the order they appear, so a test
    // checks content and order in one comparison.
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>>
    Lines(const DailyBonusesManager& manager) const {
        std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> lines;
        engine::Transform* container = manager.ContentContainer.get();
        for (int i = 0; i < container->childCount(); ++i) {
            const auto* line = container->GetChild(i)->GetComponent<BonusInfoPrimitive>();
            lines.emplace_back(line->InfoText->text(), line->IconImage->sprite());
        }
        return lines;
    }

    // A new game start at that UTC moment (the offset stays 0 unless a test sets it).
    DailyBonusesManager* StartAt(sys_seconds now, int cycle = 7) {
        // The clock is set before the manager is made and stepped, because the offer depends on
        // the date it finds then.
        engine::WallClock::Set(now);
        if (manager) {
            engine::Object::Destroy(manager->gameObject());
            // The panel is an object of its own, not a child of the manager, so it has to be
            // destroyed as well. The step clears both away before the new pair is built.
            engine::Object::Destroy(panel);
            Step();
        }
        manager = Make(cycle);
        // Lets the new manager start. The offer, if there is one, is on the panel after this step.
        Step();
        return manager;
    }

    // Takes today's gift when it is offered; false when none is.
    bool TakeIfOffered() {
        if (!panel->activeSelf()) {
            return false;
        }
        manager->ProceedCurrentBonus();
        return true;
    }

    // A moment in June 2026, at noon unless told otherwise: Day(15, 23, 59) is one minute before
    // the 16th.
    static sys_seconds Day(int d, int h = 12, int m = 0) {
        return sys_days(year(2026) / June / day(static_cast<unsigned>(d))) + hours(h) + minutes(m);
    }

    std::shared_ptr<engine::Sprite> gems, money, item;
    std::vector<std::shared_ptr<engine::Sprite>> icons, received;
    ShopManager* shop = nullptr;
    GameItem* gift = nullptr;
    DailyBonusesManager* manager = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DailyBonusesManagerTest, AFirstStartOffersTheFirstGiftAndTakingItStoresTheNextAndToday) {
    StartAt(Day(15));
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_FALSE(BackButton::BackButtonsActive());
    const auto entries = Entries(*manager);
    ASSERT_EQ(entries.size(), 7u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->BonusID, static_cast<int>(i));
        EXPECT_EQ(entries[i]->Image->sprite(), icons[i]) << i;
        // Today's entry is enlarged to 1.3 in width and height; the others keep their size.
        EXPECT_EQ(entries[i]->transform()->localScale(),
                  i == 0 ? engine::Vector3(1.3f, 1.3f, 1.0f) : engine::Vector3::one);
    }
    EXPECT_EQ(manager->CurrentSelected(), entries[0]);

    const int moneyBefore = PlayerInfoManager::Money();
    manager->ProceedCurrentBonus();
    EXPECT_EQ(PlayerInfoManager::Money(), moneyBefore + 100);
    // The default of -1 is neither a valid index nor a stored day, so a value that was never
    // written fails the check.
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 1);
    // The gift is taken at noon, but the start of that day is what gets stored. Two starts can
    // then be compared by day, whatever the hour.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int64_t>("BonusReceiving", -1),
              TimeManager::ToFileTime(Day(15, 0)));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_TRUE(BackButton::BackButtonsActive());

    // A second tap pays nothing more.
    manager->ProceedCurrentBonus();
    EXPECT_EQ(PlayerInfoManager::Money(), moneyBefore + 100);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 1);

    // Later that day nothing is offered.
    StartAt(Day(15, 23, 59));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(DailyBonusesManagerTest, TheCycleMovesOnADayAtATimeAndStartsAgainAfterTheSeventh) {
    StartAt(Day(1, 23, 59));
    ASSERT_TRUE(TakeIfOffered());
    // Two minutes later it is the next day.
    StartAt(Day(2, 0, 1));
    // Only two minutes have passed since the first gift, so it is the change of date that counts
    // and not 24 hours.
    EXPECT_EQ(manager->TodayBonusIndex(), 1);
    // Taken gifts show their received icon.
    EXPECT_EQ(Entries(*manager)[0]->Image->sprite(), received[0]);
    EXPECT_EQ(Entries(*manager)[1]->Image->sprite(), icons[1]);
    ASSERT_TRUE(TakeIfOffered());
    // Days missed: the next gift of the cycle, not a skipped one.
    StartAt(Day(9));
    EXPECT_EQ(manager->TodayBonusIndex(), 2);
    ASSERT_TRUE(TakeIfOffered());
    // The gift of 9 June was index 2, so these four days take indexes 3 to 6 and the last one
    // brings the stored index back to 0.
    for (int d = 10; d <= 13; ++d) {
        StartAt(Day(d));
        ASSERT_TRUE(TakeIfOffered()) << d;
    }
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 0) << "after the seventh";
    StartAt(Day(14));
    EXPECT_EQ(manager->TodayBonusIndex(), 0);
    // In the new round the first gift shows its normal icon again, not the received one.
    EXPECT_EQ(Entries(*manager)[0]->Image->sprite(), icons[0]);
}

TEST_F(DailyBonusesManagerTest, AClockSetBackOffersNothingUntilTheStoredDayHasPassed) {
    StartAt(Day(20));
    ASSERT_TRUE(TakeIfOffered());
    // The stored day, 20 June, now lies in the future. Nothing is offered on the 5th or late on
    // the 20th itself, and the 21st is the first later day.
    StartAt(Day(5));
    EXPECT_FALSE(panel->activeSelf());
    StartAt(Day(20, 23));
    EXPECT_FALSE(panel->activeSelf());
    StartAt(Day(21, 1));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DailyBonusesManagerTest, AGiftTakenJustAfterMidnightIsNotOfferedAgainWhenClocksGoBack) {
    ASSERT_TRUE(engine::WallClock::SetTimeZone("Europe/Berlin"));
    // 00:30 local on 2026-10-25, still summer time (+2); the clocks go back at 03:00.
    StartAt(sys_days(2026y / October / 25d) - minutes(90));
    // Local midnight of the 25th is 22:00 UTC on the 24th in summer time. Read back with the
    // winter offset of one hour, that moment would be 23:00 on the 24th, and the gift would look
    // like yesterday's.
    ASSERT_TRUE(TakeIfOffered());
    // Noon UTC is 13:00 local by now, still the 25th. The next start, at 00:00 UTC on the 26th, is
    // 01:00 local on a new day.
    StartAt(sys_days(2026y / October / 25d) + hours(12));
    EXPECT_FALSE(panel->activeSelf());
    StartAt(sys_days(2026y / October / 26d));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DailyBonusesManagerTest, EachDayListsGemsThenMoneyThenTheItem) {
    manager = Make();
    // The bonuses are replaced between Make and the step, before the panel is filled. The number
    // after the icons is money and the next is gems, so the first day has 5 gems and no money, and
    // a zero sum gets no line.
    manager->Bonuses[0] = DailyBonus{icons[0], received[0], 0, 5, nullptr};
    manager->Bonuses[6] = DailyBonus{icons[6], received[6], 1000, 20, gift};
    Step();
    using LinesOf = std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>>;
    EXPECT_EQ(Lines(*manager), (LinesOf{{"宝石：5", gems}}));

    // Tapping another day's entry shows that day; the highlight moves with it.
    DailyBonusUIButton* seventh = Entries(*manager)[6];
    seventh->OnClick();
    EXPECT_EQ(Lines(*manager),
              (LinesOf{{"宝石：20", gems}, {"代币：1000", money}, {"火箭筒", item}}));
    EXPECT_EQ(seventh->transform()->localScale(), engine::Vector3(1.3f, 1.3f, 1.0f));
    EXPECT_EQ(Entries(*manager)[0]->transform()->localScale(), engine::Vector3::one);

    // Still today's gift is the one paid, whatever is highlighted.
    const int gemsBefore = PlayerInfoManager::Gems();
    manager->ProceedCurrentBonus();
    EXPECT_EQ(PlayerInfoManager::Gems(), gemsBefore + 5);
    // The item belongs to the seventh day, which was only highlighted, so it must not be handed
    // out.
    EXPECT_FALSE(shop->IsBought(42));
}

TEST_F(DailyBonusesManagerTest, AnItemGiftGoesThroughTheShop) {
    // Stored before Make, since the index is read as the manager is made. Index 6 is the last of
    // seven, so taking it also brings the stored index back to 0.
    BaseProfile::StoreValue<int>(6, "BonusIndex");
    manager = Make();
    manager->Bonuses[6].Item = gift;
    Step();
    ASSERT_EQ(manager->TodayBonusIndex(), 6);
    manager->ProceedCurrentBonus();
    EXPECT_TRUE(shop->IsBought(42));
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 0);
}

TEST_F(DailyBonusesManagerTest,
       AStoredIndexPastAShorterCycleStartsItAgainAndAnEmptyCycleOffersNothing) {
    BaseProfile::StoreValue<int>(9, "BonusIndex");
    // Index 9 is past the end of a cycle of 3, so the first gift is offered: it pays 100 and the
    // stored index becomes 1, not 10.
    StartAt(Day(15), 3);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(manager->CurrentSelected(), Entries(*manager)[0]);
    const int moneyBefore = PlayerInfoManager::Money();
    manager->ProceedCurrentBonus();
    EXPECT_EQ(PlayerInfoManager::Money(), moneyBefore + 100);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 1);

    // The last gift's day is wiped too, so on the 16th only the empty cycle can be the reason for
    // no offer.
    BaseProfile::StoreValue<std::int64_t>(0, "BonusReceiving");
    StartAt(Day(16), 0);
    EXPECT_FALSE(manager->SomeBonusAvailable());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    // With no gifts there is nothing to pay or move on to, and the stored index keeps its 1.
    manager->ProceedCurrentBonus();
    EXPECT_EQ(BaseProfile::ResolveValue<int>("BonusIndex", -1), 1);
}

TEST_F(DailyBonusesManagerTest, TheStoredValuesAreReadOnce) {
    manager = Make();
    // Written after Make has read the empty store. A second reading in Init would bring up 4, so
    // staying at 0 shows the first values were kept.
    BaseProfile::StoreValue<int>(4, "BonusIndex");
    manager->Init();
    EXPECT_EQ(manager->TodayBonusIndex(), 0);
}

} // namespace
