#include "game/weapons/WeaponController.h"

#include "game/shop/GameItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponHooks.h"

void WeaponController::Attack() {
    if (currentWeapon) {
        attackMethod = AttackMethod::Attack;
    }
}

void WeaponController::Attack(HitEntity* entity) {
    if (currentWeapon) {
        attackMethod = AttackMethod::AttackEntity;
        attackVictim = entity;
    }
}

void WeaponController::Attack(const engine::Vector3& direction) {
    if (currentWeapon) {
        attackMethod = AttackMethod::AttackDirection;
        attackDirection = direction;
    }
}

void WeaponController::AttackWithWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    switch (attackMethod) {
    case AttackMethod::Attack:
        weapon->Attack(Owner);
        break;
    case AttackMethod::AttackDirection:
        weapon->Attack(Owner, attackDirection);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(Owner, attackVictim);
        break;
    default:
        engine::Log::Error("Unsupported attack method!");
        return;
    }
    ++attacksPerformed;
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) {
        melee->MeleeAttack(attackState);
    }
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    for (std::size_t i = 0; i < WeaponSet.Slots.size(); ++i) {
        Weapon* weapon = WeaponSet.Slots[i].WeaponInstance.get();
        if (weapon != nullptr && weapon->Archetype == archetype) {
            currentWeapon = weapon;
            currentSlotIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) {
        return;
    }
    DeInitWeapon();
    currentWeapon = nullptr;
    for (const WeaponSlot& slot : WeaponSet.Slots) {
        if (slot.WeaponSlotType == WeaponSlotTypes::None) {
            currentWeapon = slot.WeaponInstance;
            break;
        }
    }
    InitWeapon();
}

void WeaponController::ChooseSlot(int slotIndex) {
    // A negative index is refused as one past the end is.
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return;
    }
    DeInitWeapon();
    currentWeapon = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
}

void WeaponController::InitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add(this, &WeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add(this, &WeaponController::InflictDamageEvent);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        UpdateAmmoText(ranged);
    }
}

void WeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    weapon->gameObject()->SetActive(false);
}

void WeaponController::PerformAttackEvent(Weapon* weapon) {
    weapon->PlayAttackSound(AudioSource.get());
}

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                          const engine::Vector3& hitPos,
                                          const engine::Vector3& hitVector,
                                          float defenceReduction) {
    const WeaponHooks& hooks = WeaponHooks::Get();
    const float multiplier = hooks.IsPlayer(Owner) && weapon->Archetype == WeaponArchetype::Melee
                                 ? meleeWeaponDamageMultipler
                                 : 1.0f;
    // The damage is read now, so a buff that changed it applies at once.
    hooks.ApplyHit(victim, weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos,
                   hitVector, defenceReduction);
}

void WeaponController::Initialization() {
    const WeaponHooks& hooks = WeaponHooks::Get();
    Owner = hooks.EntityOn(this);
    if (Owner == nullptr) {
        engine::Log::Error("Can't find owner!");
    }
    ActivateFists();
    attackMethod = AttackMethod::None;
}

void WeaponController::Deinitialization() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->DeInit();
    }
}

void WeaponController::UpdatePlayerStats() {
    ++playerStatsUpdates;
    const WeaponHooks& hooks = WeaponHooks::Get();
    if (!hooks.IsPlayer(Owner) || hooks.IsTransformer(Owner)) {
        return;
    }
    meleeWeaponDamageMultipler = hooks.PlayerStat(Owner, WeaponStat::MeleeWeaponDamage);
    if (WeaponSet.Slots.size() > 1) {
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.get())) {
            melee->UpdateStats(Owner);
        }
    }
}

void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
    if (ranged != nullptr && ranged->AmmoInCartridgeCount() == 0) {
        ranged->RechargeFinish();
    }
}

void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->gameObject()->SetActive(true);
    }
}

void WeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->gameObject()->SetActive(false);
    }
}

int WeaponController::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
    (void)temporary;
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size()) || weaponItem == nullptr) {
        return -1;
    }
    if (slotIndex == currentSlotIndex) {
        ActivateFists();
    }
    if (slotItems.size() < WeaponSet.Slots.size()) {
        slotItems.resize(WeaponSet.Slots.size(), nullptr);
    }
    const auto index = static_cast<std::size_t>(slotIndex);
    const int previous = slotItems[index] != nullptr ? slotItems[index]->ID : 0;
    slotItems[index] = weaponItem;
    engine::GameObject* prefab = weaponItem->WeaponPrefab.get();
    WeaponSet.Slots[index].WeaponPrefab =
        prefab != nullptr ? prefab->GetComponent<Weapon>() : nullptr;
    SlotItemChanged.Invoke(slotIndex, weaponItem);
    return previous;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return;
    }
    if (slotIndex == currentSlotIndex) {
        ActivateFists();
    }
    const auto index = static_cast<std::size_t>(slotIndex);
    if (index < slotItems.size()) {
        slotItems[index] = nullptr;
    }
    WeaponSet.Slots[index].WeaponPrefab = nullptr;
    WeaponSet.Slots[index].WeaponInstance = nullptr;
    SlotItemChanged.Invoke(slotIndex, nullptr);
}

WeaponController::WeaponSlot* WeaponController::Set::GetFirstSlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots) {
        if (slot.WeaponSlotType == type) {
            return &slot;
        }
    }
    return nullptr;
}

int WeaponController::Set::FirstSlotOfType(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlotTypes slotType = Slots[i].WeaponSlotType;
        if (slotType == type || slotType == WeaponSlotTypes::Universal) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

WeaponController::WeaponSlot* WeaponController::Set::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots) {
        if (slot.WeaponSlotType == type && !slot.WeaponPrefab) {
            return &slot;
        }
    }
    return nullptr;
}

int WeaponController::Set::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlotTypes slotType = Slots[i].WeaponSlotType;
        if ((slotType == type || slotType == WeaponSlotTypes::Universal) &&
            !Slots[i].WeaponPrefab) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Weapon* WeaponController::Set::WeaponInSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(Slots.size())) {
        return nullptr;
    }
    return Slots[static_cast<std::size_t>(index)].WeaponPrefab.get();
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    if (weapon == nullptr) {
        return WeaponSlotTypes::Universal;
    }
    switch (weapon->Type) {
    case WeaponTypes::None:
        return WeaponSlotTypes::None;
    case WeaponTypes::Melee:
        return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG:
        return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun:
        return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy:
        return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}
