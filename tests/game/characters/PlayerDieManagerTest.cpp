/*
 * Takes the player through death and respawn and checks the state at each stage. OnPlayerDie fades
 * the screen to black, moves the body to a respawn point and opens the die panel; the flow then
 * waits for Continue, after which the cost is paid, the screen clears and the death is reported
 * two seconds later. Some tests run this whole path on simulated time, others call
 * ChangeRessurectInfo and then the respawn or payment directly. The fixture supplies the managers,
 * panels and respawn points, and money and preferences are static state shared between tests.
 */
#include "game/characters/PlayerDieManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/quests/GameEventManager.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

class PlayerDieManagerTest : public testing_support::SceneFixture {
protected:
    PlayerDieManagerTest() {
        // Preferences outlive a single test, so they are cleared before the managers are built and
        // again in the destructor.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        engine::World::ConstructionScope scope(world());
        Create("Sectors")->AddComponent<SectorManager>();
        Create("Info")->AddComponent<PlayerInfoManager>();
        factions = Create("Factions")->AddComponent<FactionsManager>();
        EXPECT_TRUE(factions->LoadFactionsTable(R"({"NpcRelations": [
            {"First": "Police", "Second": "Civilian", "Relations": "Friendly"}]})"));
        events = Create("Events")->AddComponent<GameEventManager>();
        // Called for its effect, so that counting is in place before any death; the tests later
        // read the counts through the same call.
        testing_support::CountingEvents::On(*events);
        traffic = Create("Traffic")->AddComponent<TrafficManager>();
        body = Create("Robot")->AddComponent<Player>();
        players = Create("Players")->AddComponent<PlayerManager>();
        players->Player = body;

        GameObject* hud = Create("Hud");
        menu = hud->AddComponent<MenuPanelManager>();
        GameObject* gamePanel = Create("GamePanel");
        gamePanel->transform()->SetParent(hud->transform());
        // The game panel starts as the current one, so a test can see the switch to the death
        // panel.
        menu->currentPanelAnimator = gamePanel->AddComponent<engine::Animator>();
        GameObject* deadPanel = Create("DeadPanel");
        deadPanel->transform()->SetParent(hud->transform());
        deadPanel->SetActive(false);

        manager = Create("Death")->AddComponent<PlayerDieManager>();
        manager->Links.MenuManager = menu;
        manager->Links.DeadPanel = deadPanel->AddComponent<engine::Animator>();
        manager->Links.BlackScreen = Create("Black")->AddComponent<engine::ui::Image>();
        manager->Links.DeadMessageText = Create("Message")->AddComponent<engine::ui::Text>();
        manager->DeadMessage = "你死了";
        manager->diePanel = Create("DiePanel");
        // Closed at the start, because an active die panel is how the tests recognise that the
        // flow has reached its wait for Continue.
        manager->diePanel->SetActive(false);
        // The body dies at the origin and each point has a position of its own, so the place of
        // the respawn tells which one was chosen. PortB is 20 m away and PortA 30 m, which makes
        // PortB the nearer although it is listed second.
        manager->HospitalRessurectPoint = Point("Hospital", {100, 0, 0});
        manager->PoliceRessurectPoint = Point("Police", {0, 0, 100});
        manager->Ports = {Point("PortA", {30, 0, 0}), Point("PortB", {0, 0, -20})};
    }
    ~PlayerDieManagerTest() override { engine::PlayerPrefs::Reset(); }

    GameObject* Point(const char* name, const Vector3& position) {
        GameObject* point = Create(name);
        point->transform()->SetPosition(position);
        return point;
    }

    HitEntity* Killer(Faction faction) {
        auto* killer = Create("Killer")->AddComponent<HitEntity>();
        killer->Faction = faction;
        return killer;
    }

    // Runs the flow from the death to the report.
    void DieAndContinue() {
        manager->OnPlayerDie();
        // Three seconds cover the fade and the respawn, up to the opened panel. The four after
        // Continue cover the clearing of the screen and the two-second wait before the report.
        RunFor(3.0f);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        ASSERT_TRUE(manager->diePanel->activeSelf());
        manager->Continue();
        RunFor(4.0f);
    }

    FactionsManager* factions = nullptr;
    GameEventManager* events = nullptr;
    TrafficManager* traffic = nullptr;
    Player* body = nullptr;
    PlayerManager* players = nullptr;
    MenuPanelManager* menu = nullptr;
    PlayerDieManager* manager = nullptr;
};

// One cause of death, given by the damage type and the killer's faction, with the respawn point,
// the cost and the loss of weapons expected from it.
struct RespawnCase {
    const char* name;
    DamageType damage;
    Faction killer;
    const char* point;
    int cost;
    bool weaponLost;
};

class RespawnTest : public PlayerDieManagerTest, public testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTest, ThePlaceAndCostFollowTheCause) {
    const RespawnCase& c = GetParam();
    // The cause is written straight into the body, so no real hit or death is needed to choose the
    // respawn.
    body->LastDamageType = c.damage;
    body->LastHitOwner = Killer(c.killer);
    manager->ChangeRessurectInfo();
    // This is a reference into the manager, not a copy. RessurectPlayer resets the record, so the
    // expected position is saved in a variable before that call.
    const PlayerDieManager::RessurectInfo& info = manager->CurrentRessurectInfo();
    ASSERT_TRUE(info.RessurectTransform);
    EXPECT_EQ(info.RessurectTransform->name(), c.point);
    EXPECT_EQ(info.RessurectCost, c.cost);
    EXPECT_EQ(info.WeaponLost, c.weaponLost);
    const Vector3 point = info.RessurectTransform->position();
    traffic->currentCopsVehicleCount = 3;
    manager->RessurectPlayer();
    EXPECT_EQ(body->transform()->position(), point);
    EXPECT_EQ(traffic->currentCopsVehicleCount, 0) << "no police vehicle in play after the respawn";
    EXPECT_FALSE(manager->CurrentRessurectInfo().WeaponLost);
}

// The drowned case also names a gang killer, which shows that water decides before the killer is
// looked at. Death by police costs twice as much and takes the weapons, while a gang's victim
// wakes in the hospital with weapons kept.
INSTANTIATE_TEST_SUITE_P(
    Causes, RespawnTest,
    testing::Values(
        RespawnCase{"DrownedNearerToB", DamageType::Water, Faction::Gang, "PortB", 500, true},
        RespawnCase{"KilledByPolice", DamageType::Bullet, Faction::Police, "Police", 1000, true},
        RespawnCase{"KilledByGang", DamageType::Bullet, Faction::Gang, "Hospital", 500, false}),
    [](const testing::TestParamInfo<RespawnCase>& info) { return info.param.name; });

TEST_F(PlayerDieManagerTest, DrowningWithNoPortsComesBackAtTheHospital) {
    // With no ports there is no nearest one, so the chosen transform stays empty. The respawn logs
    // that as an error and falls back to the hospital, so the player is not left where he drowned.
    manager->Ports.clear();
    body->LastDamageType = DamageType::Water;
    manager->ChangeRessurectInfo();
    manager->RessurectPlayer();
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Variable RessurectTransform is not assigned."));
    EXPECT_EQ(body->transform()->position(), Vector3(100, 0, 0));
}

TEST_F(PlayerDieManagerTest, TheFlowFadesRespawnsWaitsAndReportsTheDeath) {
    // Six crimes are meant to earn at least one star, and the ASSERT confirms it; otherwise the
    // later check for zero stars would pass without proving anything.
    for (int i = 0; i < 6; ++i) {
        factions->CommitedACrime();
    }
    ASSERT_GT(factions->CurrentStarsCount(), 0);
    // 200 is under half of the 500 cost, so no help offer gets in the way and the payment simply
    // takes what is there.
    PlayerInfoManager::SetMoney(200);
    body->LastDamageType = DamageType::Explosion;
    // A negative start value tells an event that was not raised from one raised at time zero.
    float diedAt = -1.0f;
    manager->PlayerDiedEvent.Add([&](float time) { diedAt = time; });

    manager->OnPlayerDie();
    EXPECT_TRUE(manager->isDied);
    EXPECT_EQ(factions->CurrentStarsCount(), 0);
    EXPECT_GE(diedAt, 0.0f);
    EXPECT_EQ(menu->currentPanelAnimator.get(), manager->Links.DeadPanel.get());
    // By now the screen is black and the body has already been moved behind it, so the player does
    // not see the jump. The flow itself is not over: it waits for Continue.
    RunFor(3.0f);
    EXPECT_NEAR(manager->Links.BlackScreen->color().a, 1.0f, 1e-4f);
    EXPECT_FALSE(manager->isDied) << "already alive at the hospital";
    EXPECT_EQ(body->transform()->position(), Vector3(100, 0, 0));
    EXPECT_EQ(manager->Links.DeadMessageText->text(), "你死了");
    EXPECT_TRUE(manager->diePanel->activeSelf());

    manager->Continue();
    EXPECT_FALSE(manager->diePanel->activeSelf());
    // This stops between two stages: the payment is done and the screen clear, but the report is
    // still waiting out its two seconds. The next run brings the total to 4 s and passes that
    // point.
    RunFor(1.5f);
    EXPECT_EQ(manager->Links.DeadMessageText->text(), "");
    EXPECT_EQ(PlayerInfoManager::Money(), 0) << "200 against 500 pays what there is";
    EXPECT_FALSE(manager->DeadEventTriggered());
    EXPECT_EQ(manager->Links.BlackScreen->color().a, 0.0f);
    EXPECT_EQ(testing_support::CountingEvents::On(*events).PlayerDeadCount, 0)
        << "reported 2 s after the screen cleared";
    RunFor(2.5f);
    EXPECT_EQ(testing_support::CountingEvents::On(*events).PlayerDeadCount, 1);
    EXPECT_EQ(testing_support::CountingEvents::On(*events).LastDethType, DethType::Explosion);
}

TEST_F(PlayerDieManagerTest, TheDeathFailsTheTimedQuestClearsTheEnemiesAroundAndLogsThePayment) {
    auto* pool = Create("Pools")->AddComponent<PoolManager>();
    GameObject* rowTemplate = world().CreateTemplate("LogRow");
    auto* messages = Create("Log")->AddComponent<InGameLogManager>();
    messages->TextSample = rowTemplate->AddComponent<engine::ui::Text>();
    auto timed = std::make_shared<GameEventManager::Qwest>();
    timed->QwestTitle = "Race";
    timed->TimerValue = 60.0f;
    // The quest is listed as active, timed and marked at once, as a running race would be; failing
    // it has to clear the timed slot and the active list.
    events->ActiveQwests.push_back(timed);
    events->CurrentTimeQwest = timed;
    events->MarkedQwest = timed;

    // The clean-up returns NPCs by the game's own rules.
    RegistryRules::Install();
    // The rules are global, so a local object removes them when the test body ends, even if it
    // ends early.
    struct Uninstall {
        ~Uninstall() { RegistryRules::Uninstall(); }
    } uninstall;
    GameObject* npcTemplate = world().CreateTemplate("Npc");
    npcTemplate->AddComponent<BaseStatusNPC>();
    auto spawn = [&](const Vector3& position) {
        return pool->GetFromPool(npcTemplate, position, engine::Quaternion::identity);
    };
    // The two NPCs stand one metre either side of the 260 m limit around the place of death. From
    // the hospital the near one would be about 278 m away, so it is caught only if the distance is
    // taken from where the body died.
    GameObject* near = spawn({0, 0, 259});
    GameObject* far = spawn({0, 0, 261});
    PlayerInfoManager::SetMoney(100);

    DieAndContinue();
    EXPECT_EQ(events->CurrentTimeQwest, nullptr);
    EXPECT_TRUE(events->ActiveQwests.empty());
    EXPECT_FALSE(near->activeSelf()) << "within 260 m of the body: back in its pool";
    EXPECT_TRUE(far->activeSelf());
    std::vector<std::string> logged;
    for (const auto& row : messages->ShowedMessage()) {
        logged.push_back(row->text());
    }
    // Messages may be on show or still queued, so both lists are joined. The order matters: the
    // quest fails at the death, before the payment. The row names the full cost of 500 although
    // only 100 was there to take.
    for (const auto& row : messages->MessageStack()) {
        logged.push_back(row->text());
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"'Race' failed!", "-500 cash"}));
}

TEST_F(PlayerDieManagerTest, EnoughForHalfTheCostAsksForTheHelpOffer) {
    Create("Help")->AddComponent<HelpfullAdsManager>();
    // 300 is more than half of 500 but less than the whole, which is the range where the offer is
    // made.
    PlayerInfoManager::SetMoney(300);
    DieAndContinue();
    EXPECT_EQ(PlayerInfoManager::Money(), 0) << "the offer refused: the cost is paid";

    // Without a help manager the offer is asked for (and logged missing), and paid.
    PlayerInfoManager::SetMoney(300);
    engine::Object::Destroy(HelpfullAdsManager::Instance()->gameObject());
    // A destroyed object goes away with the next step, so the second flow must not start before
    // it.
    Step();
    DieAndContinue();
    EXPECT_TRUE(log().Contains("HelpfullAdsManager is not initialized"));
    EXPECT_EQ(PlayerInfoManager::Money(), 0);

    // A watched video clears the cost.
    PlayerInfoManager::SetMoney(300);
    body->LastDamageType = DamageType::Bullet;
    // Fills in the cost first; otherwise the zero checked below could be a cost that was not set
    // at all.
    manager->ChangeRessurectInfo();
    manager->PayRessurectCost(true);
    EXPECT_EQ(manager->CurrentRessurectInfo().RessurectCost, 0);
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
}

TEST_F(PlayerDieManagerTest, ADeathInACarIsACarAccidentWhateverHitLast) {
    auto* interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    interactions->LastDrivableVehicle = Create("Car")->AddComponent<DrivableCar>();
    // The player is put into the car by setting the fields directly; DieInCar then starts the
    // death flow by itself, with no call to OnPlayerDie.
    interactions->inVehicle = true;
    body->LastDamageType = DamageType::Explosion;
    interactions->DieInCar();
    EXPECT_TRUE(manager->dieInCar);
    EXPECT_TRUE(manager->DeadEventTriggered());
    RunFor(3.0f);
    manager->Continue();
    RunFor(4.0f);
    EXPECT_EQ(testing_support::CountingEvents::On(*events).LastDethType, DethType::CarAccident);
    // The flag is cleared with the flow, so a later death on foot is not reported as a car
    // accident.
    EXPECT_FALSE(manager->dieInCar);
}

TEST_F(PlayerDieManagerTest, ADeathDuringTheFlowGetsAFlowOfItsOwn) {
    manager->OnPlayerDie();
    RunFor(3.0f);
    // The player is alive again here while the first flow still waits for Continue, which is the
    // gap in which a second death can arrive.
    ASSERT_FALSE(manager->isDied);
    // Killed again at the respawn point while the death screen still waits.
    manager->OnPlayerDie();
    EXPECT_TRUE(manager->isDied);
    manager->Continue();
    RunFor(4.0f);
    // Only the first death has been reported so far. The second flow began when the first one
    // ended, and it needs another three seconds to respawn the player and open the panel again.
    EXPECT_EQ(testing_support::CountingEvents::On(*events).PlayerDeadCount, 1);
    EXPECT_TRUE(manager->DeadEventTriggered()) << "a new flow for the second death";
    RunFor(3.0f);
    EXPECT_FALSE(manager->isDied);
    EXPECT_TRUE(manager->diePanel->activeSelf());
}

TEST_F(PlayerDieManagerTest, TheDeathScreenAsksAnInterstitialWithTheShieldFlagElseTheTapScreen) {
    for (const bool adsOff : {true, false}) {
        AndroidTool::single().ShieldAddress = adsOff; // the flag as the region check sets it
        manager->OnPlayerDie();
        // Steps frame by frame and stops as soon as the panel opens. A fixed longer run could pass
        // the moment one second later when the delayed "Native" call fires, and it would no longer
        // be pending. The limit of 150 frames keeps a broken flow from looping for ever.
        for (int frame = 0; frame < 150 && !manager->diePanel->activeSelf(); ++frame) {
            Step();
        }
        ASSERT_TRUE(manager->diePanel->activeSelf());
        const CheckTouch* tap = CheckTouch::Instance();
        // The tap screen may not exist at all, which counts as not shown.
        EXPECT_EQ(tap != nullptr && tap->Shown(), !adsOff);
        EXPECT_EQ(AndroidTool::single().IsInvoking("Native"), adsOff)
            << "the interstitial 1 s later only with the flag set";
        // Finishes the flow so that the second pass starts with a closed panel and a living
        // player.
        manager->Continue();
        RunFor(4.0f);
    }
}

} // namespace
