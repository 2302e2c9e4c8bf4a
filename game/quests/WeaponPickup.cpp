/*
 * Turns a weapon pick-up into a shop item for the player. The weapon is looked up by ID, given or
 * exchanged for ammunition, equipped and announced. The sound, the collection report and the base
 * class's take then follow, even when no weapon was found.
 */
#include "game/quests/WeaponPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/PickUpManager.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/Weapon.h"

#include <string>

void WeaponPickup::TakePickUp() {
    const ItemsManager* items = ItemsManager::Instance();
    // The cast gives null for an item that is not a weapon, so such an ID ends in the error branch
    // below.
    WeaponItem = dynamic_cast<GameItemWeapon*>(items != nullptr ? items->GetItem(GameItemWeaponId)
                                                                : nullptr);
    ShopManager* shop = ShopManager::Instance();
    if (GameItemWeapon* item = WeaponItem.get(); item != nullptr && shop != nullptr) {
        if (shop->BoughtAlredy(item)) {
            AmmoManager* ammo = AmmoManager::Instance();
            if (ammo != nullptr && item->Weapon) {
                ammo->AddAmmo(item->Weapon->AmmoType);
            }
        } else {
            shop->Give(item, false);
        }
        // Shared by both branches and placed after Give, so a new weapon has been handed over
        // before it is equipped.
        shop->Equip(item, true);
        Message(MessageType::Item, item->ShopVariables.Name);
    } else {
        // The take still completes: the pick-up goes, whatever it named.
        engine::Log::Error("WeaponPickup: no weapon item " + std::to_string(GameItemWeaponId));
    }
    const PickUpManager* manager = PickUpManager::Instance();
    // Without the manager, its clip or the sound player, the take goes on silently.
    if (manager != nullptr && manager->WeaponItemPickupSound) {
        if (PointSoundManager* sounds = PointSoundManager::Instance()) {
            sounds->PlayCustomClipAtPoint(transform()->position(), manager->WeaponItemPickupSound);
        }
    }
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) {
        collections->ElementWasTaken(gameObject());
    }
    // Comes last because the steps above still use this object's transform and game object.
    PickUp::TakePickUp();
}
