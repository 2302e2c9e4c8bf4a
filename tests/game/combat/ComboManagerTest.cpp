// The kill counter: its window, the overall and per-weapon combos, what does not count, the
// notifications and the meter.

#include "game/combat/ComboManager.h"

#include "engine/time/Time.h"
#include "game/characters/VehicleStatus.h"
#include "game/ui/QualityManager.h"
#include "tests/game/combat/ComboRig.h"

#include <vector>

namespace {

using namespace combo_rig;

class ComboManagerTest : public ComboRig {};

TEST_F(ComboManagerTest, TheWindowFollowsTheStoredPedestrianCount) {
    struct Case {
        const char* name;
        int stored; // -1: nothing stored
        float factor;
        float window; // factor x (90 div max(n, 1))
    };
    // The division drops the remainder before the factor is applied: 90 div 7 is 12, not 12.86,
    // and 90 div 10 doubled is 18. A count of 0 is raised to 1, so it gives the longest window
    // instead of dividing by zero.
    for (const Case& c :
         {Case{"30 pedestrians", 30, 1.0f, 3.0f}, Case{"none", 0, 1.0f, 90.0f},
          Case{"the default 5", -1, 1.0f, 18.0f}, Case{"7: integer division", 7, 1.0f, 12.0f},
          Case{"the cap 10, doubled", 10, 2.0f, 18.0f}}) {
        // Cleared in each pass, since the -1 case must find no stored count from the pass before
        // and fall back to 5.
        engine::PlayerPrefs::Reset();
        if (c.stored >= 0) {
            engine::PlayerPrefs::SetInt(QualityManager::MaxCountPedestriansKey, c.stored);
        }
        EXPECT_FLOAT_EQ(
            ComboManager::CalculateMaxTime(QualityManager::CountPedestrians(), c.factor), c.window)
            << c.name;
    }

    engine::PlayerPrefs::Reset();
    // The setter keeps the count between 3 and 10. The 30 written straight into the preferences
    // above was read back unchanged, so the limit applies on storing, not on reading.
    QualityManager::SetCountPedestrians(30);
    EXPECT_EQ(QualityManager::CountPedestrians(), 10) << "stored clamped";
    QualityManager::SetCountPedestrians(0);
    EXPECT_EQ(QualityManager::CountPedestrians(), 3);

    // Relies on the count of 3 stored just above: 90 div 3 = 30 replaces the 3 s passed in.
    ComboManager* automatic = Manager(3.0f, true);
    EXPECT_FLOAT_EQ(automatic->MaxTimeInForce(), 30.0f) << "3 pedestrians";
    EXPECT_FLOAT_EQ(automatic->MaxTimeBetweenKills, 30.0f) << "written back";
}

TEST_F(ComboManagerTest, SwitchingWeaponsRestartsTheWeaponComboOnly) {
    ComboManager* manager = Manager(3.0f);
    std::vector<int> overall;
    std::vector<int> weapon;
    std::vector<WeaponNameList> weapons;
    // Both handlers note the multiplier at each event, so the lists show every step and not just
    // the final state.
    manager->OverallComboEvent.Add(
        [&](const ComboManager::ComboInfo& info) { overall.push_back(info.ComboMultiplier); });
    manager->WeaponComboEvent.Add([&](const ComboManager::ComboInfo& info) {
        weapon.push_back(info.ComboMultiplier);
        weapons.push_back(info.WeaponNameInList);
    });

    // Moves the clock away from 0, the value previousKillTime has when no combo is running.
    RunFor(0.5f);
    // Kills come 1 s apart in a 3 s window. The overall combo runs 1, 2, 3, while changing to the
    // bat puts the weapon combo back to 1.
    for (Weapon* held : {glock, glock, bat}) {
        Hold(held);
        HitEntity* victim = Kill();
        EXPECT_EQ(manager->WeaponComboInfo().LastVictim.get(), victim);
        RunFor(1.0f);
    }
    EXPECT_EQ(overall, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(weapons, (std::vector<WeaponNameList>{WeaponNameList::Glock, WeaponNameList::Glock,
                                                    WeaponNameList::Bat}));
    EXPECT_NEAR(manager->TimeLeft(), 2.0f, 0.05f);

    // One second had already passed since the last kill, so at 4 s the 3 s window is over and both
    // combos begin again at 1.
    RunFor(3.0f);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0) << "the window passed";
    EXPECT_EQ(manager->previousKillTime, 0.0f);
    Kill();
    EXPECT_EQ(overall.back(), 1) << "a new combo, 4 s after the last kill";
    EXPECT_EQ(weapon.back(), 1);
}

TEST_F(ComboManagerTest, VehiclesDoNotCountDrivingKillsOnlyTheOverallAbilitiesTheirOwn) {
    ComboManager* manager = Manager(3.0f);
    int overallEvents = 0;
    int weaponEvents = 0;
    manager->OverallComboEvent.Add([&](const ComboManager::ComboInfo&) { ++overallEvents; });
    manager->WeaponComboEvent.Add([&](const ComboManager::ComboInfo&) { ++weaponEvents; });
    Hold(glock);
    RunFor(0.5f);

    Kill<VehicleStatus>("Car");
    EXPECT_EQ(overallEvents, 0) << "a vehicle is not counted";
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0);

    // The Glock is still in hand, so being in the vehicle is what keeps this kill out of the
    // weapon combo.
    interactions->inVehicle = true;
    Kill();
    EXPECT_EQ(overallEvents, 1);
    EXPECT_EQ(weaponEvents, 0) << "no weapon combo while driving";
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 1);

    interactions->inVehicle = false;
    // The victim is built by hand so that it can name the ability, and the event is raised
    // directly. The ability takes the gun's place in the weapon combo, which starts at 1, while
    // the overall combo reaches 2 with the driving kill.
    auto* byAbility = Create("Kicked")->AddComponent<HitEntity>();
    byAbility->LastHitOwner = player;
    byAbility->KilledByAbillity = WeaponNameList::SuperKick;
    EntityManager::Instance().PlayerKillEvent.Invoke(byAbility);
    EXPECT_EQ(manager->WeaponComboInfo().WeaponNameInList, WeaponNameList::SuperKick)
        << "the ability, not the gun in hand";
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 2);
    EXPECT_EQ(weaponEvents, 1);

    deaths->PlayerDiedEvent.Invoke(engine::Time::time());
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0) << "the player's death ends it";
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 0);
}

TEST_F(ComboManagerTest, TheMeterShowsTheCaptionAndTheTimeLeft) {
    ComboManager* manager = Manager(3.0f);
    GameObject* panel = manager->ComboPanel->gameObject();
    EXPECT_FALSE(panel->activeSelf()) << "hidden at start";

    RunFor(0.5f);
    Kill();
    // No controller is present to fill the meter, so the test passes the caption's number and name
    // itself.
    manager->UpdateComboMeter(2, "Glock", false);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(manager->ComboMeterText->text(), "使用Glock X2 连击");
    // Called again with no time passed, so the cooldown drops it and the caption keeps X2.
    manager->UpdateComboMeter(3, "Glock", false);
    EXPECT_EQ(manager->ComboMeterText->text(), "使用Glock X2 连击") << "within the update cooldown";
    // The slider holds the share of the window that is left: (3 - 1.5) / 3 = 0.5.
    RunFor(1.5f);
    EXPECT_NEAR(manager->ComboMeterSlider->value(), 0.5f, 0.02f) << "1.5 s of 3 left";

    // 3.1 s after the kill, just past the window, so the panel is hidden and its text emptied.
    RunFor(1.6f);
    EXPECT_FALSE(panel->activeSelf()) << "the window passed";
    EXPECT_EQ(manager->ComboMeterText->text(), "");
}

TEST_F(ComboManagerTest, WithoutTheMeterKillsStillCount) {
    // The last argument leaves the meter out. The manager logs this once it starts but must keep
    // working.
    ComboManager* manager = Manager(3.0f, false, false);
    EXPECT_TRUE(log().Contains(
        "Some components of ComboManager was NOT be seted. It's may cause some problems."));
    RunFor(0.5f);
    Hold(bat);
    Kill();
    // The second kill follows with no wait and still counts on its own, giving 2 in both combos.
    Kill();
    // Must do nothing harmful without a panel, text or slider, and must leave the counts as they
    // are.
    manager->UpdateComboMeter(2, "Bat", false);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 2);
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 2);
}

} // namespace
