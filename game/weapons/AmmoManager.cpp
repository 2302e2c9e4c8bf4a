/*
 * Finds ammunition containers by type or item, and adds stacks to them or reloads them. Calls that
 * use the stock run Init before they search, so the list is filled from the child objects on first
 * use. Containers made later from an item also go into a second list, which marks that their count
 * is provisional. Handing one out, adding to it or reloading it takes it off that list and reads
 * the real count.
 */
#include "game/weapons/AmmoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/shop/GameItemAmmo.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHooks.h"

#include <algorithm>
#include <string>

AmmoManager* AmmoManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<AmmoManager>();
    }
    return instance.get();
}

void AmmoManager::Awake() {
    instance = this;
}

void AmmoManager::Init() {
    if (inited) {
        return;
    }
    // Set before the loop, so a call that came back in while a container loads would neither
    // repeat the scan nor list a child twice.
    inited = true;
    const engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->gameObject();
        // The scan is not repeated, so a child that is inactive now stays out of the list even if
        // it is activated later.
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (auto* container = child->GetComponent<JointAmmoContainer>()) {
            ammoContainers.emplace_back(container);
            container->UpdateAmmo();
        }
    }
}

JointAmmoContainer* AmmoManager::FirstOfType(AmmoTypes type) const {
    for (const engine::Ptr<JointAmmoContainer>& entry : ammoContainers) {
        JointAmmoContainer* container = entry.get();
        // Entries may be null or have no item yet; both are passed over. When two containers share
        // a type, the earlier one wins.
        if (container != nullptr && container->GameItemAmmo != nullptr &&
            container->GameItemAmmo->AmmoType == type) {
            return container;
        }
    }
    return nullptr;
}

void AmmoManager::LoadIfMade(JointAmmoContainer* container) {
    const auto made = std::find_if(unloaded.begin(), unloaded.end(),
                                   [&](const auto& entry) { return entry.get() == container; });
    // Containers found by Init are not in this list, and a made one leaves it here, so the load
    // happens once at most.
    if (made != unloaded.end()) {
        unloaded.erase(made);
        container->UpdateAmmo();
    }
}

void AmmoManager::CreateContainer(GameItemAmmo* item) {
    Init();
    if (item == nullptr || FirstOfType(item->AmmoType) != nullptr) {
        return;
    }
    auto* holder = engine::GameObject::Create(std::string(engine::EnumName(item->AmmoType)));
    holder->transform()->SetParent(transform(), false);
    auto* container = holder->AddComponent<JointAmmoContainer>();
    container->GameItemAmmo = item;
    container->ammoCount = item->ShopVariables.PerStackAmount;
    ammoContainers.emplace_back(container);
    unloaded.emplace_back(container);
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes neededType) {
    Init();
    JointAmmoContainer* container = FirstOfType(neededType);
    if (container != nullptr) {
        LoadIfMade(container);
    }
    return container;
}

void AmmoManager::AddStack(JointAmmoContainer& container) {
    // Must come before the sum. With stacks of 30 and a stored count of 90, loading first gives
    // 120; the provisional count would give 60, and the save below would store that.
    LoadIfMade(&container);
    container.ammoCount =
        container.GameItemAmmo->ShopVariables.PerStackAmount + container.AmmoCount();
    // Stored now: a quit before the next reload keeps the pick-up.
    container.SaveAmmo();
}

void AmmoManager::AddAmmo(AmmoTypes neededType) {
    if (neededType == AmmoTypes::None) {
        return;
    }
    Init();
    WeaponController* holder = WeaponHooks::Get().PlayerWeaponController();
    auto* gun =
        holder != nullptr ? dynamic_cast<RangedWeapon*>(holder->currentWeapon.get()) : nullptr;
    // The cast gives null for a weapon that is not ranged, so the text is left alone then.
    const bool inHand = gun != nullptr && gun->AmmoType == neededType;
    if (JointAmmoContainer* container = FirstOfType(neededType)) {
        AddStack(*container);
        if (inHand) {
            holder->UpdateAmmoText(gun);
        }
    } else if (inHand) {
        // No container means that nothing was added; the text is still refreshed for the gun in
        // hand.
        holder->UpdateAmmoText();
    }
}

void AmmoManager::UpdateAmmo(AmmoTypes neededType) {
    Init();
    if (JointAmmoContainer* container = FirstOfType(neededType)) {
        const auto made = std::find_if(unloaded.begin(), unloaded.end(),
                                       [&](const auto& entry) { return entry.get() == container; });
        // Only taken off the list here, since the load below runs in either case and LoadIfMade
        // would make it run twice.
        if (made != unloaded.end()) {
            unloaded.erase(made);
        }
        container->UpdateAmmo();
    }
}

void AmmoManager::AddContainer(GameItemAmmo* item) {
    if (item == nullptr) {
        return;
    }
    Init();
    for (const engine::Ptr<JointAmmoContainer>& entry : ammoContainers) {
        JointAmmoContainer* container = entry.get();
        // Matches the item's ID, where FirstOfType matches the ammunition type.
        if (container != nullptr && container->GameItemAmmo != nullptr &&
            container->GameItemAmmo->ID == item->ID) {
            AddStack(*container);
            return;
        }
    }
    CreateContainer(item);
}
