/*
 * Raises game events at the hub and checks when achievements complete, what they save, and how
 * completion is shown and paid. A test first adds achievements, then Start builds the hub over
 * them, and events sent through Event() reach those still active. Completion leads to the pop-up,
 * the sound and a save, and to the reward panel and payout when a reward is set. Progress is
 * stored under keys built from the achievement's name, so the fixture wipes PlayerPrefs before a
 * test builds anything. The later fixtures cover the list line that displays progress and the
 * achievements that follow collection sets.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/missions/CarThiefAchievement.h"
#include "game/missions/DieAchievment.h"
#include "game/missions/DrownTankAchievement.h"
#include "game/missions/GetGildaneCollectionAchievement.h"
#include "game/missions/GetLevellAchievement.h"
#include "game/missions/GetQuorvialCollectionAchievement.h"
#include "game/missions/GetStoreAchievement.h"
#include "game/missions/GetTarvikCollectionAchievement.h"
#include "game/missions/KillAchievement.h"
#include "game/missions/SuicideAchievment.h"
#include "game/missions/TaxiDriverAchievement.h"
#include "game/quests/AchievementPanelItem.h"
#include "game/quests/AchievmentInfo.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/QwestCompleteLineContent.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/UniversalReward.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/game/quests/QuestFixture.h"

#include <gtest/gtest.h>

namespace quests_test {
namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// A hub with the achievements a test adds under it, the pop-up with its two children, the
// achievement sound and the reward panel. Quarter-second frames keep driving times exact.
class AchievementTest : public QuestFixture {
protected:
    AchievementTest() : QuestFixture(Frames(0.25f)) {
        // Progress of an earlier test is not this one's.
        engine::PlayerPrefs::DeleteAll();
        engine::World::ConstructionScope scope(world());
        PointSoundManager::AudioClipConfig sound;
        sound.name = "Achievement1";
        sound.clip = engine::AudioClip::FromLength("Achievement1", 0.3f);
        sound.type = TypeOfSound::GetAchievment;
        PointSoundManager::Instance()->AudioClips.push_back(sound);

        popUp = Create("Popup");
        picture = Create("Picture");
        picture->transform()->SetParent(popUp->transform());
        picture->AddComponent<engine::ui::Image>();
        // The spelling has to stay: the test that takes the pop-up away expects this same string
        // in the log.
        GameObject* name = Create("AchevmentNameText");
        name->transform()->SetParent(popUp->transform());
        nameText = name->AddComponent<engine::ui::Text>();
        // Hidden from the start, so an active pop-up later on can only come from a completion.
        popUp->SetActive(false);

        GameObject* node = Create("QuestComplete");
        panel = node->AddComponent<Q::QwestCompletePanel>();
        GameObject* view = Create("Panel");
        view->AddComponent<engine::RectTransform>();
        view->transform()->SetParent(node->transform());
        panel->MissionCompletePanel = view->GetComponent<engine::RectTransform>();
        panel->CanvasGroup = view->AddComponent<engine::CanvasGroup>();
        panel->HeaderText = Create("Header")->AddComponent<engine::ui::Text>();
        GameObject* content = Create("Content");
        content->transform()->SetParent(view->transform());
        panel->ContentContainer = content->transform();
        GameObject* textLine = world().CreateTemplate("TextLine");
        auto* line = textLine->AddComponent<Q::QwestCompleteLineContent>();
        line->TextSample = textLine->AddComponent<engine::ui::Text>();
        panel->LineWithTextSample = line;
        // Hidden like the pop-up: the tests read an active view as "the reward panel was opened".
        view->SetActive(false);
    }

    // An achievement of kind T named `name` under the hub about to be built.
    template <class T> T* Add(const std::string& name) {
        // The hub does not exist yet, so the object waits under `holder`, which Start moves below
        // the hub. The name doubles as the stem of the save keys, so two achievements in one test
        // need different names unless the clash is the point.
        GameObject* object = Create(name);
        object->transform()->SetParent(holder->transform());
        auto* achievement = object->AddComponent<T>();
        achievement->achievementName = name;
        return achievement;
    }

    // The hub over what Add put under it; a new run of the game after a save.
    GameEventManager* Start() {
        // The pop-up and the holder are attached while the scope is open, so the hub has both by
        // the time it closes. Fields an achievement derives its target from, such as
        // `deathYouNeed`, must be filled before this call; a target a test wants to override is
        // written after it.
        engine::World::ConstructionScope scope(world());
        hub = Hub("[]");
        hub->achievmentUI = popUp;
        holder->transform()->SetParent(hub->transform());
        return hub;
    }

    // A new car on each call, whatever the model: the model is carried only by the `Name` of its
    // setup template. Two calls with the same model give two distinct vehicles, which the car
    // thief test relies on.
    DrivableVehicle* Vehicle(VehicleList model) {
        engine::World::ConstructionScope scope(world());
        GameObject* root = Create(std::string(engine::EnumName(model)));
        auto* vehicle = root->AddComponent<DrivableCar>();
        auto* setup = world().CreateTemplate("Setup")->AddComponent<VehicleSpecific>();
        setup->Name = model;
        vehicle->VehicleSpecificPrefab = setup;
        return vehicle;
    }

    // Valid only after Start, as `hub` is null until then.
    IEvent& Event() { return *hub->Event; }

    // Initialised before the constructor body runs, so it is there for the first Add.
    GameObject* holder = Create("Achievements");
    GameObject* popUp = nullptr;
    GameObject* picture = nullptr;
    engine::ui::Text* nameText = nullptr;
    Q::QwestCompletePanel* panel = nullptr;
    GameEventManager* hub = nullptr;
};

TEST_F(AchievementTest, TheHundredthKillByThePlayerCompletesAndOtherDeathsDoNotCount) {
    auto* kills = Add<KillAchievement>("Killer");
    Start();
    auto* player = Create("Robot")->AddComponent<Player>();
    auto* other = Create("Gangster")->AddComponent<HitEntity>();
    auto* victim = Create("Victim")->AddComponent<HitEntity>();
    auto* car = Create("Car")->AddComponent<VehicleStatus>();
    EXPECT_EQ(kills->achiveParams.achiveTarget, 100);

    // Three deaths that must leave the counter at 0: one caused by somebody else, a vehicle
    // destroyed by the player, and one with no killer at all.
    Event().NpcKilledEvent({}, Faction::Civilian, victim, other);
    Event().NpcKilledEvent({}, Faction::Civilian, car, player);
    Event().NpcKilledEvent({}, Faction::Civilian, victim, nullptr);
    EXPECT_EQ(kills->achiveParams.achiveCounter, 0);
    // Runs from 1 to 99, which leaves the counter one short of the target of 100, so the next kill
    // is the one that completes.
    for (int i = 1; i < 100; ++i) {
        Event().NpcKilledEvent({}, Faction::Civilian, victim, player);
    }
    EXPECT_FALSE(kills->IsDone());
    EXPECT_FALSE(popUp->activeSelf());
    Event().NpcKilledEvent({}, Faction::Civilian, victim, player);
    EXPECT_TRUE(kills->IsDone());
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(nameText->text(), "Killer");
    EXPECT_TRUE(hub->ActiveAchievements().empty()) << "done: it hears nothing more";
    // The finished achievement has left the active list, so this 101st kill must not push the
    // counter past 100.
    Event().NpcKilledEvent({}, Faction::Civilian, victim, player);
    EXPECT_EQ(kills->achiveParams.achiveCounter, 100);
}

// The kinds do not share one completion rule. Level and deaths fill their counters first and
// complete on the event after that (level 26, the 31st death), while the shopper completes on the
// event that reaches its target, the 10th purchase.
TEST_F(AchievementTest, CountersCompleteAtTheirOwnEdges) {
    auto* level = Add<GetLevellAchievement>("Level");
    auto* deaths = Add<DieAchievment>("Deaths");
    auto* shop = Add<GetStoreAchievement>("Shopper");
    Start();
    for (int i = 1; i <= 25; ++i) {
        Event().GetLevelEvent(i);
    }
    EXPECT_EQ(level->achiveParams.achiveCounter, 25);
    EXPECT_FALSE(level->IsDone()) << "level 25 shows 25 / 25";
    Event().GetLevelEvent(26);
    EXPECT_TRUE(level->IsDone());

    for (int i = 0; i < 30; ++i) {
        Event().PlayerDeadEvent(DethType::None);
    }
    EXPECT_EQ(deaths->achiveParams.achiveCounter, 30);
    EXPECT_FALSE(deaths->IsDone()) << "the 30th death only fills the counter";
    Event().PlayerDeadEvent(DethType::Shooting);
    EXPECT_TRUE(deaths->IsDone());

    for (int i = 0; i < 9; ++i) {
        Event().GetShopEvent();
    }
    EXPECT_FALSE(shop->IsDone());
    Event().GetShopEvent();
    EXPECT_TRUE(shop->IsDone());
}

TEST_F(AchievementTest, TaxiTimeAddsUpOverRidesAndASaveKeepsTheWholeSecondsDriven) {
    auto* taxi = Add<TaxiDriverAchievement>("Taxi");
    Start();
    DrivableVehicle* cab = Vehicle(VehicleList::Taxi);
    DrivableVehicle* van = Vehicle(VehicleList::Van);
    // Ten seconds in a van must leave the full 600 seconds to drive, so the clock depends on the
    // model and not on sitting in any vehicle.
    Event().GetIntoVehicleEvent(van);
    RunFor(10.0f);
    EXPECT_FLOAT_EQ(taxi->timeLeft, 600.0f) << "not a taxi";
    Event().GetIntoVehicleEvent(cab);
    RunFor(400.0f);
    Event().GetOutVehicleEvent(cab);
    // Time on foot after the ride; if it counted, the save below would hold 410 instead of 400.
    RunFor(10.0f);
    hub->SaveAchievements();
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Achievement::SaveLoadAchievmentStruct>("Taxi")
                  .achiveCounter,
              400);

    // The next session reads what was driven.
    taxi->timeLeft = 600.0f;
    // `timeLeft` was put back to 600 just before, so the 200 can only come from the stored 400
    // seconds: 600 - 400.
    taxi->LoadAchiev();
    EXPECT_FLOAT_EQ(taxi->timeLeft, 200.0f);
    Event().GetIntoVehicleEvent(cab);
    // Leaves one second of the 200. The five seconds after the death would use it up if the clock
    // still ran, and the last ride then needs exactly that second.
    RunFor(199.0f);
    EXPECT_FALSE(taxi->IsDone());
    Event().PlayerDeadEvent(DethType::CarAccident);
    RunFor(5.0f);
    EXPECT_FALSE(taxi->IsDone()) << "a death stops the clock";
    Event().GetIntoVehicleEvent(cab);
    RunFor(1.0f);
    EXPECT_TRUE(taxi->IsDone());
    // Completion switches the timer off too, although the player never left the cab.
    EXPECT_FALSE(taxi->isTimerOn);
}

TEST_F(AchievementTest, TheSuicideCountsEachNeededKindOnceAndStoresWhatIsLeft) {
    auto* suicide = Add<SuicideAchievment>("Suicide");
    suicide->deathYouNeed = {DethType::Drowing, DethType::Falling, DethType::Explosion};
    Start();
    // The target is the length of the list set in the scene. `DeathList` keeps that full list,
    // while `deathYouNeed` shrinks as kinds are met.
    EXPECT_EQ(suicide->achiveParams.achiveTarget, 3);
    EXPECT_EQ(suicide->DeathList.size(), 3U);
    Event().PlayerDeadEvent(DethType::Drowing);
    // The second drowning finds its kind already struck off and shooting was never on the list, so
    // three deaths give a count of 1.
    Event().PlayerDeadEvent(DethType::Drowing);
    Event().PlayerDeadEvent(DethType::Shooting);
    EXPECT_EQ(suicide->achiveParams.achiveCounter, 1);
    hub->SaveAchievements();
    // The remaining kinds are stored apart from the counter, under the achievement's name followed
    // by "deathYouNeed".
    const auto stored = BaseProfile::ResolveArray<DethType>("SuicidedeathYouNeed");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, (std::vector<DethType>{DethType::Falling, DethType::Explosion}));

    // Puts all three kinds back, as a freshly loaded scene would have them; the load must cut the
    // list down to the two that were stored.
    suicide->deathYouNeed = suicide->DeathList;
    suicide->LoadAchiev();
    EXPECT_EQ(suicide->deathYouNeed.size(), 2U) << "the stored list wins over the scene's";
    Event().PlayerDeadEvent(DethType::Falling);
    EXPECT_FALSE(suicide->IsDone());
    Event().PlayerDeadEvent(DethType::Explosion);
    EXPECT_TRUE(suicide->IsDone());
    EXPECT_EQ(suicide->achiveParams.achiveCounter, 3);
}

TEST_F(AchievementTest, TheCarThiefReadsItsStoredListOnlyWhileNotDone) {
    auto* thief = Add<CarThiefAchievement>("Thief");
    thief->carsYouNeed = {VehicleList::Van, VehicleList::Taxi};
    Start();
    Event().GetIntoVehicleEvent(Vehicle(VehicleList::Van));
    // A different van object of the same model: the list is matched by model, so it adds nothing.
    Event().GetIntoVehicleEvent(Vehicle(VehicleList::Van));
    EXPECT_EQ(thief->achiveParams.achiveCounter, 1);
    hub->SaveAchievements();
    // Restores the full list of two, so that finding only the taxi afterwards proves the stored
    // list was read.
    thief->carsYouNeed = thief->vehicleList;
    thief->LoadAchiev();
    EXPECT_EQ(thief->carsYouNeed, std::vector<VehicleList>{VehicleList::Taxi});

    Event().GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    EXPECT_TRUE(thief->IsDone());
    // Plants a list with a jeep under the key the thief uses. Had the load read it, `carsYouNeed`
    // would hold one entry instead of none.
    BaseProfile::StoreArray(std::vector<VehicleList>{VehicleList::Jeep}, "ThiefCarsList");
    thief->LoadAchiev();
    EXPECT_TRUE(thief->carsYouNeed.empty()) << "a done thief reads no list";
}

TEST_F(AchievementTest, ADrownedTankCompletesAndACarDoesNot) {
    auto* tank = Add<DrownTankAchievement>("Tank");
    Start();
    Event().VehicleDrawingEvent(Vehicle(VehicleList::Jeep));
    EXPECT_FALSE(tank->IsDone());
    // The tank has no VehicleSpecific setup, so completion here cannot depend on a model name.
    Event().VehicleDrawingEvent(Create("Tank")->AddComponent<DrivableTank>());
    EXPECT_TRUE(tank->IsDone());
}

TEST_F(AchievementTest, CompletionWithoutARewardShowsThePopUpAndSoundsButNoPanel) {
    auto* shop = Add<GetStoreAchievement>("Plain");
    auto* paid = Add<GetStoreAchievement>("Paid");
    paid->Rewards = std::make_shared<Q::UniversalReward>();
    paid->Rewards->MoneyReward = 100;
    Start();
    // Written after Start, which sets the kind's usual target. Both achievements hear the same
    // purchases: the first completes `shop` at 1 of 1 and leaves `paid` at 1 of 2, so whatever
    // shows up then belongs to the one without a reward.
    shop->achiveParams.achiveTarget = 1;
    paid->achiveParams.achiveTarget = 2;
    Event().GetShopEvent();
    EXPECT_TRUE(shop->IsDone());
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(picture->activeSelf()) << "no icon";
    // No frame runs between the event and this check, so the 0.3 second clip has had no time to
    // end.
    EXPECT_EQ(Playing(), std::vector<std::string>{"Achievement1"});
    EXPECT_FALSE(panel->MissionCompletePanel->gameObject()->activeSelf());
    EXPECT_TRUE(hooks->paid.empty());
    // Nothing here calls SaveAchievements: completing stores the progress by itself. The raw key
    // is the name behind the prefix "v1_3_".
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("v1_3_Plain"));

    Event().GetShopEvent();
    EXPECT_TRUE(paid->IsDone());
    EXPECT_TRUE(panel->MissionCompletePanel->gameObject()->activeSelf());
    // The header reads "Achievement unlocked" and is compared literally, so a change of that text
    // has to be made here as well.
    EXPECT_EQ(panel->HeaderText->text(), "成就解锁");
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Money], 100);
}

TEST_F(AchievementTest, WithoutThePopUpItStillCompletesSavesAndPays) {
    auto* paid = Add<GetStoreAchievement>("Paid");
    paid->Rewards = std::make_shared<Q::UniversalReward>();
    paid->Rewards->MoneyReward = 50;
    Start();
    // Cleared after Start because Start assigns it. The missing pop-up may cost only a log entry;
    // the saved done flag and the money must still arrive.
    hub->achievmentUI = nullptr;
    paid->achiveParams.achiveTarget = 1;
    Event().GetShopEvent();
    EXPECT_TRUE(paid->IsDone());
    EXPECT_TRUE(
        BaseProfile::ResolveValueWitoutDefault<Achievement::SaveLoadAchievmentStruct>("Paid")
            .isDone);
    EXPECT_EQ(hooks->paid[QwestHooks::Payout::Money], 50);
    EXPECT_TRUE(log().Contains("AchevmentNameText"));
}

TEST_F(AchievementTest, ASecondAchievementOfANameIsLeftOutAndTheStoredTargetIsKept) {
    // Stored in the test body, after the constructor's wipe and before Start reads it: not done,
    // counter 3, target 5.
    BaseProfile::StoreValue(Achievement::SaveLoadAchievmentStruct(false, 3, 5), "Shopper");
    auto* first = Add<GetStoreAchievement>("Shopper");
    // Another kind under the same name: the clash is decided by name alone, and the one added
    // first stays. The second keeps a target of 0 where a set-up killer would have 100.
    auto* second = Add<KillAchievement>("Shopper");
    Start();
    ASSERT_EQ(hub->AllAchievements().size(), 1U);
    EXPECT_EQ(hub->AllAchievements()[0].get(), first);
    EXPECT_EQ(first->achiveParams.achiveCounter, 3);
    EXPECT_EQ(first->achiveParams.achiveTarget, 5) << "a stored target stays";
    EXPECT_EQ(second->achiveParams.achiveTarget, 0) << "never set up";
    EXPECT_TRUE(log().Contains("Shopper is there twice"));
}

} // namespace
} // namespace quests_test

namespace quests_test {
namespace {

// A list line with its slider (status text inside) and its two marks.
class AchievementLineTest : public QuestFixture {
protected:
    AchievementLineTest() {
        GameObject* root = Create("Line");
        line = root->AddComponent<AchievementPanelItem>();
        line->nameText = Create("Name")->AddComponent<engine::ui::Text>();
        GameObject* slider = Create("Slider");
        slider->transform()->SetParent(root->transform());
        line->progressSlider = slider->AddComponent<engine::ui::Slider>();
        line->statusText = Create("Status")->AddComponent<engine::ui::Text>();
        line->DoneContrainer = Create("Done");
        line->NotDoneContainer = Create("NotDone");
    }

    AchievementPanelItem* line = nullptr;
};

TEST_F(AchievementLineTest, TheSliderShowsOnlyForATargetAndTheMarksOnlyWithTheProgress) {
    struct Case {
        bool full;
        int counter;
        int target;
        bool done;
        bool slider;
        const char* status;
    };
    // In turn: full info with a target shows the slider and the "not done" mark; full info without
    // a target shows only the "done" mark; without full info neither the slider nor a mark
    // appears, even though a target of 10 is given.
    for (const Case& c :
         {Case{true, 3, 10, false, true, "3 / 10"}, Case{true, 0, 0, true, false, ""},
          Case{false, 3, 10, false, false, ""}}) {
        // One line object serves all the cases, so the "3 / 10" of the first would otherwise still
        // be there when the others expect an empty status.
        line->statusText->SetText("");
        AchievmentInfo info;
        info.id = "Name";
        info.showFullInfo = c.full;
        info.currentProgress = c.counter;
        info.targetValue = c.target;
        info.isDone = c.done;
        line->Init(info);
        EXPECT_EQ(line->nameText->text(), "Name");
        EXPECT_EQ(line->progressSlider->gameObject()->activeSelf(), c.slider) << c.target;
        EXPECT_EQ(line->statusText->text(), c.status);
        EXPECT_EQ(line->DoneContrainer->activeSelf(), c.full && c.done);
        EXPECT_EQ(line->NotDoneContainer->activeSelf(), c.full && !c.done);
        if (c.slider) {
            EXPECT_EQ(line->progressSlider->maxValue(), 10.0f);
            EXPECT_EQ(line->progressSlider->value(), 3.0f);
            // The slider only displays progress, so the player must not be able to drag it.
            EXPECT_FALSE(line->progressSlider->interactable());
        }
    }
}

} // namespace
} // namespace quests_test

namespace quests_test {
namespace {

using CollectionTypes = CollectionPickUpsManager::CollectionTypes;

// Adds nothing to the fixture; it gives the collection tests a suite name of their own.
class CollectionAchievementTest : public AchievementTest {};

TEST_F(CollectionAchievementTest, AKindFollowsItsSetFromAManagerThatStartedFirst) {
    auto* sets = Create("Sets")->AddComponent<CollectionPickUpsManager>();
    // Created outside a construction scope, the manager is already initialised here, before any
    // achievement exists to hear its start event.
    ASSERT_TRUE(sets->initialized);
    sets->totalAmmount[CollectionTypes::Fuel] = 10;
    sets->countAmmount[CollectionTypes::Fuel] = 4;
    // The class names do not tell the set: this one follows Fuel, and the Gildane one answers to
    // "Wheel".
    auto* fuel = Add<GetQuorvialCollectionAchievement>("Fuel");
    auto* wheels = Add<GetGildaneCollectionAchievement>("Wheels");
    Start();
    EXPECT_EQ(fuel->achiveParams.achiveTarget, 10) << "read at Init: its start was missed";
    EXPECT_EQ(fuel->achiveParams.achiveCounter, 4);
    // The event carries the kind of the element taken, so only the fuel counter moves, from 4 to
    // 5.
    sets->OnElementTakenEvent.Invoke(CollectionTypes::Fuel);
    EXPECT_EQ(fuel->achiveParams.achiveCounter, 5);
    EXPECT_EQ(wheels->achiveParams.achiveCounter, 0);

    Event().PickUpCollectionEvent("Wheel");
    EXPECT_TRUE(wheels->IsDone());
    EXPECT_FALSE(fuel->IsDone());
    // This event reports a whole set by its string name and completes the achievement outright,
    // although the fuel counter last stood at 5 of 10.
    Event().PickUpCollectionEvent("Fuel");
    EXPECT_TRUE(fuel->IsDone());
}

TEST_F(CollectionAchievementTest, AKindTakesTheCountsFromAManagerThatStartsAfterTheHub) {
    auto* tarvik = Add<GetTarvikCollectionAchievement>("Tarvik");
    CollectionPickUpsManager* sets = nullptr;
    {
        // Start opens a scope of its own inside this one. The outer scope lasts until the manager
        // exists too, and the hub is created before it, which is the reverse of the previous test.
        engine::World::ConstructionScope scope(world());
        Start();
        sets = Create("Sets")->AddComponent<CollectionPickUpsManager>();
    }
    EXPECT_EQ(tarvik->achiveParams.achiveTarget, 0) << "no spots of the set";
    sets->totalAmmount[CollectionTypes::Freshner] = 3;
    sets->countAmmount[CollectionTypes::Freshner] = 1;
    // Invoked by hand to repeat the manager's announcement now that the set has spots; the
    // achievement must take over both numbers, 1 of 3, in place of its target of 0.
    sets->OnManagerInitAction.Invoke();
    EXPECT_EQ(tarvik->achiveParams.achiveTarget, 3);
    EXPECT_EQ(tarvik->achiveParams.achiveCounter, 1);
}

} // namespace
} // namespace quests_test
