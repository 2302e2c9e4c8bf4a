#include "game/weapons/WeaponController.h"

#include "game/shop/GameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"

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
        weapon->Attack(controllerOwner);
        break;
    case AttackMethod::AttackDirection:
        weapon->Attack(controllerOwner, attackDirection);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(controllerOwner, attackVictim);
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
    if (WeaponSet.Locked || WeaponSet.Slots.empty()) {
        return;
    }
    currentWeapon = WeaponSet.Slots.front().WeaponInstance;
    currentSlotIndex = 0;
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
