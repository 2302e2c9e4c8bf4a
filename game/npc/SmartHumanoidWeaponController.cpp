/*
 * Keeps one weapon of a borrowed kit active for an NPC and turns that weapon's events into sound,
 * muzzle flash and damage. Init takes the kit from the pool, lets it fill Weapons and then picks a
 * weapon; DeInit undoes this in reverse. A change of weapon goes through ChangeWeapon, which pairs
 * DeInitWeapon with InitWeapon, so the handlers here follow the weapon in hand. UpdateAttackState
 * only reports what that weapon could do. The blow itself takes two steps: Attack records a
 * victim, InvokedAttack later strikes it, and the outcome comes back through the weapon's events.
 */
#include "game/npc/SmartHumanoidWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/WeaponForSmartHumanoidNPC.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponHooks.h"
#include "game/weapons/WeaponManager.h"

#include <string>

namespace {

using MeleeAttackState = Game::Character::CharacterController::MeleeAttackState;
using RangedAttackState = Game::Character::CharacterController::RangedAttackState;

} // namespace

void SmartHumanoidWeaponController::OnEnable() {
    CheckReloadOnWakeUp();
}

void SmartHumanoidWeaponController::Update() {
    if (DebugLog && currentWeapon) {
        engine::Log::Info("Current weapon: " +
                          std::string(engine::EnumName(currentWeapon->WeaponNameInList)));
    }
}

// A null NPC is tolerated: the owner stays empty and no kit is fetched, so the choice below works
// on whatever Weapons already holds.
void SmartHumanoidWeaponController::Init(BaseNPC* npc) {
    controllerOwner = EntityHandle(npc != nullptr ? npc->HealthEntity() : nullptr);
    const SpecificNPCLinks* links = npc != nullptr ? npc->SpecificNpcLinks.get() : nullptr;
    usingWeapons = links != nullptr ? links->UsingWeapons.get() : nullptr;
    if (usingWeapons && PoolManager::Exists()) {
        WeaponForSmartHumanoidNPC* kit = PoolManager::Instance().GetFromPool(usingWeapons.get());
        kit->transform()->SetParent(transform(), false);
        // A pooled kit may still carry the local pose of its last use, so it is reset to sit
        // exactly on this holder.
        kit->transform()->SetLocalPosition(engine::Vector3::zero);
        kit->transform()->SetLocalRotation(engine::Quaternion::identity);
        currentInitedWeapons = kit;
        // The kit appends its weapons to Weapons here, so this has to come before the choice of
        // the first weapon below.
        kit->Init(npc, this);
    }
    // A lone weapon is taken directly because ActivateWeaponByType refuses lists shorter than two.
    // With a dry gun and a knife, the Ranged attempt skips the gun and returns false, and the
    // Melee attempt then takes the knife.
    if (Weapons.size() == 1) {
        ChangeWeapon(Weapons.front().get());
    } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
        ActivateWeaponByType(WeaponArchetype::Melee);
    }
}

void SmartHumanoidWeaponController::DeInit() {
    controllerOwner = EntityHandle();
    // The weapon is put away while the kit is still held, and the kit's own DeInit then takes its
    // placeholders back from the hands. Both must precede ReturnToPool, or the next user would get
    // a kit still tied to this NPC.
    DeInitWeapon();
    if (WeaponForSmartHumanoidNPC* kit = currentInitedWeapons.get()) {
        kit->DeInit();
        if (PoolManager::Exists()) {
            PoolManager::Instance().ReturnToPool(kit);
        }
    }
    currentInitedWeapons = nullptr;
    // A kit template destroyed meanwhile may leave stale entries.
    Weapons.clear();
}

// Returns a reference to the member, so a caller that keeps it sees the values change on the next
// call. With no weapon in hand the record stays at its reset values even when an attack is asked
// for.
SmartHumanoidWeaponController::AttackState&
SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = ::RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeapon::MeleeWeaponType::Hand;
    attackState.Aim = false;
    attackState.CanAttack = false;
    Weapon* weapon = currentWeapon.get();
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (ranged != nullptr) {
        // Filled in before the early return, so the record names the gun in hand even while the
        // NPC is not attacking.
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    }
    if (!attack) {
        return attackState;
    }
    if (ranged != nullptr) {
        // Aiming does not depend on being able to fire: in any state other than Shoot the gun
        // stays raised, but CanAttack is false.
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        attackState.Aim = false;
        // The cooldown is tested first, so the weapon is not asked for a strike until it is over;
        // the Idle reported meanwhile leaves CanAttack false.
        attackState.MeleeAttackState =
            melee->IsOnCooldown() ? MeleeAttackState::Idle : melee->GetMeleeAttackState();
        attackState.CanAttack = attackState.MeleeAttackState != MeleeAttackState::None &&
                                attackState.MeleeAttackState != MeleeAttackState::Idle;
    }
    return attackState;
}

bool SmartHumanoidWeaponController::HaveWeaponWithArchetype(WeaponArchetype type) const {
    for (const engine::Ptr<Weapon>& handle : Weapons) {
        const Weapon* weapon = handle.get();
        if (weapon == nullptr || weapon->Archetype != type) {
            continue;
        }
        if (type != WeaponArchetype::Ranged) {
            return true;
        }
        // A Ranged entry that is not a RangedWeapon has no rounds to count and is passed over
        // here.
        if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            ranged != nullptr && ranged->AmmoCount() >= 1) {
            return true;
        }
    }
    return false;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    const auto* ranged = dynamic_cast<const RangedWeapon*>(currentWeapon.get());
    return ranged == nullptr || ranged->AmmoCount() > 0;
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype type) {
    // Ammunition is not looked at here: a dry gun already in hand still answers true for Ranged.
    // CheckCurrentWeaponAmmoExist answers that question separately.
    if (currentWeapon && currentWeapon->Archetype == type) {
        return true;
    }
    if (Weapons.size() < 2) {
        return false;
    }
    for (const engine::Ptr<Weapon>& handle : Weapons) {
        Weapon* weapon = handle.get();
        if (weapon == nullptr || weapon->Archetype != type) {
            continue;
        }
        if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            ranged != nullptr && ranged->AmmoCount() <= 0) {
            continue;
        }
        ChangeWeapon(weapon);
        return true;
    }
    return false;
}

// Asking for the weapon already in hand does nothing, so it is not switched off and initialised
// again. Null puts the current weapon away and leaves the hands empty.
void SmartHumanoidWeaponController::ChangeWeapon(Weapon* weapon) {
    if (weapon == currentWeapon.get()) {
        return;
    }
    DeInitWeapon();
    InitWeapon(weapon);
}

void SmartHumanoidWeaponController::Attack(HitEntity* entity) {
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
    attackVictim = EntityHandle(entity);
}

void SmartHumanoidWeaponController::InvokedAttack() {
    if (Weapon* weapon = currentWeapon.get()) {
        // The victim is read through its handle, not from the raw pointer in
        // attackTargetParameters, because the target may be destroyed between Attack and this
        // call; the weapon then receives null.
        weapon->Attack(controllerOwner.get(), attackVictim.get());
    }
}

void SmartHumanoidWeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) {
        melee->MeleeAttack(attackState);
    }
}

// Only the object is switched off. The weapon stays current with its handlers attached, so
// ShowWeapon can bring it back without another Init.
void SmartHumanoidWeaponController::HideWeapon() {
    if (currentWeapon) {
        currentWeapon->gameObject()->SetActive(false);
    }
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (currentWeapon) {
        currentWeapon->gameObject()->SetActive(true);
    }
}

void SmartHumanoidWeaponController::CheckReloadOnWakeUp() {
    // The cast yields null for empty hands or a melee weapon, so this can run from OnEnable before
    // Init has chosen anything.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
        ranged != nullptr && ranged->AmmoInCartridgeCount() == 0) {
        ranged->RechargeFinish();
    }
}

WeaponForSmartHumanoidNPC* SmartHumanoidWeaponController::CurrentInitedWeapons() const {
    return currentInitedWeapons.get();
}

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    return currentWeapon ? currentWeapon->Archetype : WeaponArchetype::Melee;
}

void SmartHumanoidWeaponController::InitWeapon(Weapon* weapon) {
    currentWeapon = weapon;
    if (weapon == nullptr) {
        return;
    }
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    // Clearing first drops whatever was subscribed earlier, during Init just above included. A
    // second copy of the damage handler would apply the same hit twice.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add(this, &SmartHumanoidWeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add(this, &SmartHumanoidWeaponController::InflictDamageEvent);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->RechargeStartedEvent.Clear();
        ranged->RechargeStartedEvent.Add(this,
                                         &SmartHumanoidWeaponController::RechargeStartedEvent);
    }
}

void SmartHumanoidWeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.get();
    // The handle also reads as null when the weapon was destroyed meanwhile; there is then nothing
    // to unsubscribe or switch off, only the handle to reset.
    if (weapon == nullptr) {
        currentWeapon = nullptr;
        return;
    }
    // These two handlers go before the weapon's DeInit, so nothing it does there can play an
    // attack sound or deal damage through this holder.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->RechargeStartedEvent.Clear();
    }
    weapon->gameObject()->SetActive(false);
    currentWeapon = nullptr;
}

void SmartHumanoidWeaponController::PerformAttackEvent(Weapon* weapon) {
    weapon->PlayAttackSound(WeaponAudio.get());
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        MakeShotFlash(ranged->Muzzle.get(), ranged->ShotSfx);
    }
}

void SmartHumanoidWeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner,
                                                       HitEntity* victim,
                                                       const engine::Vector3& hitPos,
                                                       const engine::Vector3& hitVector,
                                                       float defenceReduction) {
    if (weapon == nullptr || victim == nullptr) {
        return;
    }
    // Damage and its type are read from the weapon at the moment of the hit, while owner, victim
    // and reduction come from the event as raised.
    WeaponHooks::Get().ApplyHit(victim, weapon->WeaponDamageType, owner, weapon->Damage, hitPos,
                                hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->PlayRechargeSound(WeaponAudio.get());
    }
}

void SmartHumanoidWeaponController::MakeShotFlash(engine::Transform* muzzle, ShotSFXType type) {
    WeaponManager* manager = WeaponManager::Instance();
    // Without a manager or a muzzle the shot merely lacks its flash; the sound was already played
    // by the caller.
    if (manager != nullptr && muzzle != nullptr) {
        manager->StartShootSFX(muzzle, type);
    }
}
