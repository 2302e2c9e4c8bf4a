/*
 * Fires, reloads and swaps guns in a small simulated world and checks their rounds, scatter, hits
 * and reported state. A typical test makes bodies and guns through the rig, sets the gun's public
 * fields, steps the world so the gun starts, then hands it to the holder, whose records of attacks
 * and hits are what the shots are judged by. Taking a gun also loads it, so a reserve or endless
 * ammo has to be set before that if the gun is to fire. Time moves through Step and RunFor, so two
 * calls in a row happen at the same instant.
 */
#include "game/weapons/RangedWeapon.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/characters/StatsManager.h"
#include "game/core/SectorManager.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/weapons/WeaponController.h"
#include "tests/game/combat/WeaponRig.h"

#include <cmath>
#include <memory>

namespace {

using namespace weapon_rig;
using RangedAttackState = Game::Character::CharacterController::RangedAttackState;

class RangedWeaponTest : public WeaponRig {};

// The real hooks, counting the alarms the shots raise.
struct CountingHooks : CombatWeaponHooks {
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const Vector3& position,
                      float range) const override {
        // Counts first and then passes the call on unchanged, so the alarm still has its normal
        // effect on the world.
        ++alarms;
        CombatWeaponHooks::OverallAlarm(disturber, victim, position, range);
    }
    // Mutable because the hook it is raised in is const.
    mutable int alarms = 0;
};

// In radians, from 0 to pi. The clamp is needed because rounding can push the dot product of two
// equal directions just past 1, where acos gives NaN and every later comparison fails.
float AngleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f));
}

// One row of the reload table. With a reserve of 20 and 2 of 10 loaded, min(20, 8) = 8 rounds
// move, leaving 10 and 12; with a reserve of 3, all 3 move, leaving 5 and 0. An endless gun fills
// to 10 and its reserve of 3 is not touched.
struct ReloadCase {
    const char* name;
    bool finite;
    int reserve, capacity, inCartridge;
    int cartridgeAfter, reserveAfter; // finite: min(reserve, capacity - in) moves across
};

TEST_F(RangedWeaponTest, AReloadMovesWhatFitsFromTheReserveOrFillsAnEndlessGun) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    for (const ReloadCase& c : {ReloadCase{"3 into 2 of 10", true, 3, 10, 2, 5, 0},
                                ReloadCase{"20 into 2 of 10", true, 20, 10, 2, 10, 12},
                                ReloadCase{"none left", true, 0, 10, 2, 2, 0},
                                ReloadCase{"endless", false, 3, 10, 2, 10, 3}}) {
        auto* gun = Gun<RangedWeapon>(npc);
        gun->IsFiniteAmmo = c.finite;
        gun->AmmoOutOfCartridgeCount = c.reserve;
        gun->AmmoCartridgeCapacity = c.capacity;
        gun->ammoInCartridgeCount = c.inCartridge;
        // Called directly, so the case covers the transfer alone, without a recharge delay to wait
        // out.
        gun->RechargeFinish();
        EXPECT_EQ(gun->AmmoInCartridgeCount(), c.cartridgeAfter) << c.name;
        EXPECT_EQ(gun->AmmoOutOfCartridgeCount, c.reserveAfter) << c.name;
        EXPECT_FALSE(gun->IsRecharging) << c.name;
    }
}

// The rounds are followed through a full cycle: 25 become 10 loaded and 15 in reserve, two are
// spent, putting the gun away returns the other 8 to make 23, and taking it again splits those
// into 10 and 13.
TEST_F(RangedWeaponTest, PutAwayAndTakenAgainTheGunIsFullAtOnceWithNothingLost) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    auto* gun = Gun<RangedWeapon>(npc);
    gun->AmmoCartridgeCapacity = 10;
    gun->AmmoOutOfCartridgeCount = 25;
    Step();
    holder.Take(gun);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 10) << "an empty gun taken is loaded at once";
    // AmmoCount is the cartridge and the reserve together, so loading does not change it.
    EXPECT_EQ(gun->AmmoCount(), 25);
    gun->ChangeAmmo(-1);
    gun->ChangeAmmo(-1);
    holder.PutAway(gun);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 0);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 23) << "the cartridge went back";
    holder.Take(gun);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 10);
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(gun->AmmoCount(), 23);
}

// One trigger pull counts as one attack and one shell, while hits, AfterAttackEvent and alarms are
// counted per pellet, eight of each. The body in front is large enough to catch the whole spread.
TEST_F(RangedWeaponTest, AShotgunVolleySpendsOneShellAndReportsEveryPellet) {
    Player* body = ThePlayer();
    HitEntity* wall = Body("Gangster", Faction::Gang, Vector3(0, 0, 10), 6.0f);
    auto* shotgun = Gun<RangedWeapon>(body);
    shotgun->RangedWeaponType = ::RangedWeaponType::Shotgun;
    shotgun->AmmoCartridgeCapacity = 6;
    shotgun->AmmoOutOfCartridgeCount = 12;
    shotgun->ScatterAngle = 3.0f;
    shotgun->DefenceIgnorence = 0.25f;
    shotgun->Tracer = Create("BulletTrace");
    int after = 0;
    shotgun->AfterAttackEvent.Add([&](Weapon*) { ++after; });
    auto counting = std::make_unique<CountingHooks>();
    // Taken before the move because Install receives the ownership. Moving the unique_ptr leaves
    // the object where it is, so the reference holds for as long as these hooks stay installed.
    const CountingHooks& hooks = *counting;
    WeaponHooks::Install(std::move(counting));
    Step();
    holder.Take(shotgun);

    shotgun->Attack(body, Vector3::forward);
    EXPECT_EQ(shotgun->AmmoInCartridgeCount(), 5) << "one shell a volley";
    EXPECT_EQ(holder.attacks, 1);
    EXPECT_EQ(holder.HitsOn(wall), 8) << "one hit a pellet";
    EXPECT_FLOAT_EQ(holder.hits.front().defenceReduction, 0.25f);
    EXPECT_EQ(holder.hits.front().owner, body);
    EXPECT_EQ(after, 8);
    EXPECT_EQ(hooks.alarms, 8) << "the player's pellets each raise the alarm";

    // No time has passed since the first volley, so this one must be refused and the attack count
    // stays at 1.
    shotgun->Attack(body, Vector3::forward);
    EXPECT_EQ(holder.attacks, 1) << "still cooling down";
}

// The scatter offset has to grow with the distance for the angle to stay the same. Both shots draw
// the same random numbers, one at 4 m and one at 40 m, so a fixed offset in metres would show up
// as an angle about ten times smaller at the far body.
TEST_F(RangedWeaponTest, ScatterIsATangentWhateverTheDistanceAndNoneAtAngleZero) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    HitEntity* near = Body("Near", Faction::Police, Vector3(0, 0, 4), 4.0f);
    HitEntity* far = Body("Far", Faction::Police, Vector3(0, 0, 40), 4.0f);
    for (bool muzzle : {true, false}) {
        auto* gun = Gun<RangedWeapon>(npc, muzzle);
        gun->ScatterAngle = 5.0f;
        gun->AmmoCartridgeCapacity = 100;
        gun->IsFiniteAmmo = false;
        // Far shorter than the 0.05 s run after each shot, so the second shot is not refused by
        // the cooldown.
        gun->AttackDelay = 0.01f;
        Step();
        holder.Take(gun);
        float deviation[2] = {};
        for (int i = 0; i < 2; ++i) {
            // Reseeded before each shot so that both scatter draws are identical and only the
            // distance differs.
            engine::Random::InitState(7);
            HitEntity* victim = i == 0 ? near : far;
            gun->Attack(npc, victim);
            // Measured from the gun's own position in both passes, with or without a muzzle; the
            // 0.01 rad tolerance below leaves room for the muzzle's offset.
            const Vector3 aim = victim->transform()->position() - gun->transform()->position();
            deviation[i] = AngleBetween(gun->LastHitDirectionVector, aim);
            RunFor(0.05f);
        }
        // Without this check two unscattered shots would agree with each other and pass.
        EXPECT_GT(deviation[0], 0.0f);
        EXPECT_NEAR(deviation[0], deviation[1], 0.01f) << "muzzle " << muzzle;
    }

    // ScatterAngle is left at its default here, so this part relies on that default meaning no
    // scatter.
    auto* straight = Gun<RangedWeapon>(npc);
    straight->AmmoCartridgeCapacity = 10;
    straight->IsFiniteAmmo = false;
    Step();
    holder.Take(straight);
    straight->Attack(npc, far);
    EXPECT_EQ(straight->ScatterVector(), Vector3::zero);
    EXPECT_NEAR(AngleBetween(straight->LastHitDirectionVector, Vector3::forward), 0.0f, 1e-5f);
}

// Against a player the miss follows from speed and distance, not from a random draw, which is why
// no seed is set. The distance cancels out: at 80 m the offset would be 0.8 m and the ratio still
// 0.01. ScatterAngle must not add to it, as 4 degrees is about 0.07 rad, far outside the
// tolerance.
TEST_F(RangedWeaponTest, AnNpcGunAtAStandingPlayerMissesByTheSameSmallAngleEveryShot) {
    Create("Sectors")->AddComponent<SectorManager>()->SectorSize = 100.0f;
    Player* body = ThePlayer(Vector3(0, 0, 40));
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    auto* gun = Gun<RangedWeapon>(npc);
    gun->ScatterAngle = 4.0f;
    gun->AmmoCartridgeCapacity = 100;
    gun->IsFiniteAmmo = false;
    gun->AttackDelay = 0.01f;
    Step();
    holder.Take(gun);
    for (int shot = 0; shot < 5; ++shot) {
        gun->Attack(npc, body);
        EXPECT_TRUE(gun->victimIsPlayer);
        const Vector3 aim = body->transform()->position() - gun->Muzzle->position();
        // (speed 0 + 1) x (40 m / 100 m) / 40 = 0.01.
        EXPECT_NEAR(AngleBetween(gun->LastHitDirectionVector, aim), std::atan(0.01f), 2e-4f)
            << shot;
        RunFor(0.05f);
    }
    // The cast picks the overload that takes a victim. The flag was true after the loop, so this
    // also shows that it is cleared and not left from the last shot.
    gun->Attack(npc, static_cast<HitEntity*>(nullptr));
    EXPECT_FALSE(gun->victimIsPlayer) << "no victim, no shot";
}

// Querying the state has a side effect: a dry gun in the player's hands asks for help each time.
// What it asks for depends on what the gun runs on, ammo at an energy cost of 0 and stamina at a
// cost of 2.
TEST_F(RangedWeaponTest, ADryPlayerGunAsksForHelpAndStaysIdle) {
    auto* ads = Create("Ads")->AddComponent<HelpfullAdsManager>();
    Player* body = ThePlayer();
    auto* own = body->gameObject()->AddComponent<WeaponController>();
    ASSERT_EQ(body->WeaponController(), own);
    struct Case {
        float energyCost;
        HelpfullAdsType asked;
    };
    for (const Case& c :
         {Case{0.0f, HelpfullAdsType::Ammo}, Case{2.0f, HelpfullAdsType::Stamina}}) {
        // With stamina at 0 the gun that costs 2 cannot be paid for; the other has no reserve set
        // to load from.
        body->stats.stamina.Current = 0.0f;
        auto* gun = Gun<RangedWeapon>(body);
        gun->EnergyCost = c.energyCost;
        gun->AmmoCartridgeCapacity = 10;
        Step();
        holder.Take(gun);
        own->currentWeapon = gun;
        // The manager is shared by both cases, so requests are counted from here.
        const int asked = ads->AskedCount;
        EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
        EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Idle);
        EXPECT_EQ(ads->AskedCount - asked, 2) << "on every query while dry";
        EXPECT_EQ(ads->LastAskedType, c.asked);
        EXPECT_FALSE(gun->IsRecharging);
        holder.PutAway(gun);
    }
}

} // namespace

namespace {

// The upgrade list gives 1 at level 0 and 2 at level 1, so the second scattered shot must land
// twice as far off. A gun with angle 0 stays straight at both levels, because the stat multiplies
// the scatter and does not add to it.
TEST_F(RangedWeaponTest, ThePlayersScatterStatWidensOnlyAGunThatScatters) {
    Player* body = ThePlayer();
    body->stats.upgradeValues =
        Game::Character::Stats::UpgradeList::FromJson(R"({"ScatterBullets": [1, 2, 2, 2, 2, 2]})");
    body->stats.Init();
    Body("Gangster", Faction::Gang, Vector3(0, 0, 20), 8.0f);
    float deviation[2] = {};
    for (int level = 0; level < 2; ++level) {
        Game::Character::Stats::StatsManager::SaveStat("ScatterBullets", level);
        // The saved level takes effect only once the stats are initialised again.
        body->stats.Init();
        for (float angle : {0.0f, 5.0f}) {
            auto* gun = Gun<RangedWeapon>(body);
            gun->ScatterAngle = angle;
            gun->AmmoCartridgeCapacity = 10;
            gun->IsFiniteAmmo = false;
            Step();
            holder.Take(gun);
            engine::Random::InitState(3);
            gun->Attack(body, Vector3::forward);
            const float off = AngleBetween(gun->LastHitDirectionVector, Vector3::forward);
            if (angle == 0.0f) {
                EXPECT_FLOAT_EQ(off, 0.0f) << "straight whatever the stat, level " << level;
            } else {
                // The tangent is the offset divided by the distance, so it doubles exactly when
                // the radius does; the angle itself would not quite.
                deviation[level] = std::tan(off);
            }
            holder.PutAway(gun);
        }
    }
    EXPECT_GT(deviation[0], 0.0f);
    EXPECT_NEAR(deviation[1], 2.0f * deviation[0], 1e-3f) << "the stat multiplies the radius";
}

TEST_F(RangedWeaponTest, AMountedGunReloadsOnCallAndABigGunShowsItsModelWhileAsked) {
    HitEntity* tank = Body("Tank", Faction::Military, Vector3::zero);
    auto* gun = Gun<RangedWeapon>(tank);
    gun->IsFiniteAmmo = false;
    gun->AmmoCartridgeCapacity = 100;
    gun->RechargeDelay = 2.0f;
    gun->BigGun = true;
    engine::GameObject* model = Create("Model");
    model->transform()->SetParent(gun->transform(), false);
    // The model is what gets shown and hidden. The gun's own object has to stay active, or it
    // could not bring the model back.
    gun->WeaponObjects = {model};
    int reloads = 0;
    gun->RechargeSuccessfullEvent.Add([&](Weapon*) { ++reloads; });
    Step();
    holder.Take(gun);
    gun->ChangeAmmo(-1);
    ASSERT_EQ(gun->AmmoInCartridgeCount(), 99);

    gun->RechargeCall();
    EXPECT_TRUE(gun->IsRecharging);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    RunFor(1.0f);
    // One second into a delay of 2 s gives 0.5; the margin allows for a few frames.
    EXPECT_NEAR(gun->GetRechargeStatus(), 0.5f, 0.03f);
    EXPECT_TRUE(model->activeSelf()) << "shown while reloading";
    RunFor(1.1f);
    EXPECT_FALSE(gun->IsRecharging);
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 100) << "endless: full";
    EXPECT_EQ(reloads, 2) << "the refill when taken, and this one";

    // Each query renews the display, so asking once a frame keeps the model visible for as long as
    // the asking goes on.
    for (int i = 0; i < 30; ++i) {
        (void)gun->GetRangedAttackState();
        Step();
    }
    EXPECT_TRUE(model->activeSelf()) << "asked every frame";
    RunFor(1.2f);
    EXPECT_FALSE(model->activeSelf()) << "hidden a second after the last query";
    EXPECT_TRUE(gun->gameObject()->activeSelf()) << "the gun itself stays to show it again";
    (void)gun->GetRangedAttackState();
    Step();
    EXPECT_TRUE(model->activeSelf());
}

} // namespace
