/*
 * Copies one ammunition count between this component and the shop's stored values. Without a shop
 * or an item neither direction copies anything, and the count here stays as it was.
 */
#include "game/weapons/JointAmmoContainer.h"

#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHooks.h"

void JointAmmoContainer::SaveAmmo() const {
    ShopManager* shop = ShopManager::Instance();
    if (shop != nullptr && GameItemAmmo != nullptr) {
        shop->SetBIValue(GameItemAmmo->ID, GetAmmoCount());
    }
}

void JointAmmoContainer::UpdateAmmo() {
    const ShopManager* shop = ShopManager::Instance();
    if (shop != nullptr && GameItemAmmo != nullptr) {
        ammoCount = shop->GetBIValue(GameItemAmmo->ID, /*inGems=*/false);
    }
    WeaponController* holder = WeaponHooks::Get().PlayerWeaponController();
    auto* ranged =
        holder != nullptr ? dynamic_cast<RangedWeapon*>(holder->currentWeapon.get()) : nullptr;
    // A held gun that draws on another reserve must keep its own number on the HUD.
    if (ranged != nullptr && ranged->AmmoContainer.get() == this) {
        holder->UpdateAmmoText(ranged);
    }
}
