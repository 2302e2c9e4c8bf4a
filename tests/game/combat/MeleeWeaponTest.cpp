/*
 * Checks how a melee weapon turns a swing into hits and how an attack-speed stat shortens it. An
 * attack names a state; the weapon finds the animation of that state and opens a time window on
 * its trigger box, and what stands inside is reported to the holder double, which records attacks
 * and hits. The stat test drives the same weapon through the player's saved upgrade levels and
 * reads back its delay and animation length.
 */
#include "game/weapons/MeleeWeapon.h"

#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/StatsManager.h"
#include "game/weapons/MeleeDamageTrigger.h"
#include "tests/game/combat/WeaponRig.h"

namespace {

using namespace weapon_rig;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::Stats::StatsManager;
using Game::Character::Stats::UpgradeList;

class MeleeWeaponTest : public WeaponRig {
protected:
    // A loose body on the characters' layer that triggers see.
    template <class T = HitEntity> T* Loose(const char* name, Faction faction, const Vector3& at) {
        T* entity = Body<T>(name, faction, at, 0.4f);
        // The rigidbody is what makes the trigger notice the body; without gravity it stays where
        // it was put, inside the box.
        entity->gameObject()->template AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return entity;
    }

    // A blade on the owner with one trigger box of 4 m around it.
    MeleeWeapon* Blade(HitEntity* owner, float length) {
        engine::GameObject* object = Create("Bat");
        object->transform()->SetParent(owner->transform(), false);
        auto* weapon = object->AddComponent<MeleeWeapon>();
        engine::GameObject* box = Create("Trigger");
        box->transform()->SetParent(object->transform(), false);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        // The box is centred on the blade, so it reaches 2 m each way and holds the bodies placed
        // 1 m out.
        collider->SetSize(Vector3(4, 4, 4));
        collider->SetIsTrigger(true);
        trigger = box->AddComponent<MeleeDamageTrigger>();
        weapon->Damage = 25.0f;
        weapon->AttackDelay = 0.8f;
        weapon->MeleeAnimations = {{MeleeAttackState::DoubleArmHit1, trigger, length}};
        return weapon;
    }

    // Belongs to the blade made last; a second call to Blade() replaces it.
    MeleeDamageTrigger* trigger = nullptr;
};

TEST_F(MeleeWeaponTest, AWindowHitsEachEnemyOnceAndNeverAFriendOrTheOwner) {
    HitEntity* owner = Body("Owner", Faction::Gang, Vector3::zero, 0.5f);
    HitEntity* enemy = Loose("Cop", Faction::Police, Vector3(0, 0, 1));
    Loose("Mate", Faction::Gang, Vector3(1, 0, 0));
    auto* ownArm = Loose<BodyPartDamageReciever>("OwnArm", Faction::NoneFaction, Vector3(-1, 0, 0));
    // The arm has no faction of its own, so only this link tells the weapon that it is part of the
    // owner.
    ownArm->RerouteEntity = owner;
    // Lies 30 m off, far outside the box, so a hit on it can only have come through its limb.
    auto* lying = Body<RagdollStatus>("Lying", Faction::Police, Vector3(30, 0, 0));
    auto* limb = Loose<RagdollDamageReciever>("Limb", Faction::NoneFaction, Vector3(0, 0, -1));
    limb->RdStatus = lying;
    MeleeWeapon* bat = Blade(owner, 0.5f);
    Step();
    holder.Take(bat);
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::DoubleArmHit1);

    bat->MeleeAttack(static_cast<int>(MeleeAttackState::DoubleArmHit1));
    EXPECT_EQ(holder.attacks, 1);
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::Idle) << "cooling down";
    // A fifth of the 0.5 s animation is 0.1 s, so at 0.08 s the window is still shut.
    RunFor(0.08f);
    EXPECT_TRUE(holder.hits.empty()) << "the window opens at a fifth of the animation";
    RunFor(0.5f);
    EXPECT_EQ(holder.HitsOn(enemy), 1) << "once a window, though it stays inside";
    EXPECT_EQ(holder.HitsOn(lying), 1) << "a ragdoll's part strikes its health";
    EXPECT_EQ(holder.hits.size(), 2u) << "no friend, not the owner's own arm";
    const HolderDouble::Hit& hit = holder.hits.front();
    EXPECT_EQ(hit.owner, owner);
    // The hit is placed at the trigger's centre, not at a point of contact.
    EXPECT_EQ(hit.position, trigger->transform()->position());
    EXPECT_FLOAT_EQ(hit.defenceReduction, 0.0f);
    EXPECT_NEAR(hit.vector.magnitude(), 1.0f, 1e-5f);

    // Brings the time since the first swing to 1.08 s, past the 0.8 s delay, so the next attack is
    // accepted.
    RunFor(0.5f);
    bat->MeleeAttack(static_cast<int>(MeleeAttackState::DoubleArmHit1));
    RunFor(0.6f);
    EXPECT_EQ(holder.HitsOn(enemy), 2) << "a new window, a new hit";

    bat->MeleeAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
    EXPECT_EQ(holder.attacks, 2) << "no animation of that state";
    holder.PutAway(bat);
    bat->MeleeAttack(static_cast<int>(MeleeAttackState::DoubleArmHit1));
    EXPECT_EQ(holder.attacks, 2) << "put away, it does nothing";

    RunFor(1.0f);
    // The delay has run out by now, so the empty list alone decides the answer: None, where a
    // blade cooling down gave Idle.
    bat->MeleeAnimations.clear();
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::None);
}

TEST_F(MeleeWeaponTest, TheAttackSpeedStatOnlyEverQuickensTheBlade) {
    Player* body = ThePlayer();
    // One value for each level, starting at level 0. The weapon divides its delay and animation
    // length by the value.
    body->stats.upgradeValues =
        UpgradeList::FromJson(R"({"MeleeWeaponAttackSpeed": [1.25, 1.1, 1.6, 0, 1, 1]})");
    body->stats.Init();
    MeleeWeapon* bat = Blade(body, 0.6f);
    Step();
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.8f * 0.8f) << "1.25: 0.8 x the delay";
    EXPECT_FLOAT_EQ(bat->MeleeAnimations.front().AnimationLength, 0.6f / 1.25f);

    struct Case {
        int level;
        float delay;
    };
    // Each level is worked out from the base delay and taken only if it is shorter. Level 1 would
    // give 0.8 / 1.1 = 0.73, so 0.64 stays; level 2 gives 0.8 / 1.6 = 0.5; level 3 holds 0, which
    // changes nothing.
    for (const Case& c : {Case{1, 0.64f}, Case{2, 0.5f}, Case{3, 0.5f}}) {
        StatsManager::SaveStat("MeleeWeaponAttackSpeed", c.level);
        // The level is saved apart from the player, so the stats must be read again before the
        // weapon asks for them.
        body->stats.Init();
        bat->UpdateStats(body);
        EXPECT_FLOAT_EQ(bat->AttackDelay, c.delay) << "level " << c.level;
    }

    StatsManager::SaveStat("MeleeWeaponAttackSpeed", 3);
    body->stats.Init();
    // The first blade still has its 0.5 s from level 2, so a new one is needed to see what a stat
    // of 0 does to the base values.
    MeleeWeapon* fresh = Blade(body, 0.6f);
    Step();
    EXPECT_FLOAT_EQ(fresh->AttackDelay, 0.8f) << "a stat of 0 keeps the base delay";
    EXPECT_FLOAT_EQ(fresh->MeleeAnimations.front().AnimationLength, 0.6f);
}

} // namespace
