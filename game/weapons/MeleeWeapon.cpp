/*
 * Times the damage windows of a melee weapon and scales them by the player's attack speed. Start
 * records the unscaled delay and lengths and prepares the triggers; GetMeleeAttackState then picks
 * an attack, and MeleeAttack, given its number, schedules the opening and closing of the matching
 * triggers. The player handle stays empty for other owners, so speed scaling at start and the
 * alarm are skipped for them.
 */
#include "game/weapons/MeleeWeapon.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/weapons/MeleeDamageTrigger.h"
#include "game/weapons/WeaponHooks.h"

namespace {

// The pointer is taken by value because the routine outlives the call that starts it. The trigger
// can be destroyed during the wait, hence the test after it.
engine::Routine SetTriggerAfter(engine::Ptr<MeleeDamageTrigger> trigger, float seconds, bool on) {
    co_await engine::WaitForSeconds(seconds);
    if (MeleeDamageTrigger* alive = trigger.get()) {
        alive->SetAttackStatus(on);
    }
}

} // namespace

void MeleeWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Melee;
    HitEntity* owner = WeaponHooks::Get().OwnerOf(this);
    if (WeaponHooks::Get().IsPlayer(owner)) {
        player = EntityHandle(owner);
    }
    InitUpgrades();
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() {
    DamageTriggerActivator(false);
}

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    // Idle means the weapon must still wait; None means it has no attack to offer.
    if (IsOnCooldown()) {
        return MeleeAttackState::Idle;
    }
    if (MeleeAnimations.empty()) {
        return MeleeAttackState::None;
    }
    animationRandom = engine::Random::Range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[static_cast<std::size_t>(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // The loop doesn't stop at the first match: entries that share a state each open their own
    // trigger and raise the event. The alarm after it sounds once per call.
    for (const MeleeAnim& animation : MeleeAnimations) {
        if (static_cast<int>(animation.AnimationState) != attackState) {
            continue;
        }
        lastAttackTime = engine::Time::time();
        // Overlapping attacks each run their own pair on the same trigger.
        StartRoutine(
            SetTriggerAfter(animation.DamageTrigger, animation.AnimationLength / 5.0f, true));
        // With a length of 1 second the trigger opens at 0.2 and closes at 1, so the first fifth
        // of the swing does no harm.
        StartRoutine(SetTriggerAfter(animation.DamageTrigger, animation.AnimationLength, false));
        PerformAttackEvent.Invoke(this);
    }
    HitAlarm();
}

void MeleeWeapon::SetDamage(float damage) {
    Damage = damage;
    for (const MeleeAnim& animation : MeleeAnimations) {
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.get()) {
            trigger->Damage = damage;
        }
    }
}

void MeleeWeapon::UpdateStats(HitEntity* playerEntity) {
    if (playerEntity == nullptr) {
        return;
    }
    const float speed =
        WeaponHooks::Get().PlayerStat(playerEntity, WeaponStat::MeleeWeaponAttackSpeed);
    // A speed no higher than the current one changes nothing: after 1.5, a value of 1.2 is
    // ignored.
    if (speed > meleeWeaponPlayerAttackSpeed) {
        meleeWeaponPlayerAttackSpeed = speed;
        UpdateDelay(speed);
    }
}

void MeleeWeapon::InitUpgrades() {
    // The bases must be taken before UpdateDelay scales the values; a second run would take scaled
    // values as bases and compound the speed.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (const MeleeAnim& animation : MeleeAnimations) {
        animationsLength.push_back(animation.AnimationLength);
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.get()) {
            trigger->Init(this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
    }
    if (HitEntity* playerEntity = player.get()) {
        meleeWeaponPlayerAttackSpeed =
            WeaponHooks::Get().PlayerStat(playerEntity, WeaponStat::MeleeWeaponAttackSpeed);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
    // Until InitUpgrades has recorded the lengths, the index below would run past them.
    if (animationsLength.size() != MeleeAnimations.size()) {
        return;
    }
    // A speed of 0 (a stat missing from the upgrade table) would stop the weapon for good.
    if (attackSpeed <= 0.0f) {
        attackSpeed = 1.0f;
    }
    // Dividing the base keeps repeated calls from adding up: a base delay of 0.6 at speed 1.5
    // gives 0.4 each time.
    AttackDelay = baseDelay / attackSpeed;
    for (std::size_t i = 0; i < MeleeAnimations.size(); ++i) {
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
    }
}

void MeleeWeapon::DamageTriggerActivator(bool on) {
    for (const MeleeAnim& animation : MeleeAnimations) {
        MeleeDamageTrigger* trigger = animation.DamageTrigger.get();
        if (trigger == nullptr) {
            continue;
        }
        // The trigger is closed in both directions, so a weapon just drawn can't hurt before its
        // first attack opens a window.
        trigger->SetAttackStatus(false);
        trigger->gameObject()->SetActive(on);
        if (on) {
            trigger->Damage = Damage;
        }
    }
}

void MeleeWeapon::HitAlarm() {
    if (HitEntity* playerEntity = player.get()) {
        WeaponHooks::Get().OverallAlarm(playerEntity, nullptr, transform()->position(),
                                        static_cast<float>(AlarmRange));
    }
}
