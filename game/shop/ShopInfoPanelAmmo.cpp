/*
 * Adds an ammunition item's type and held amount to what the base panel shows, asking the shop
 * manager for the amount and showing 0 when there is none.
 */
#include "game/shop/ShopInfoPanelAmmo.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"

#include <string>

void ShopInfoPanelAmmo::ShowInfo(GameItem* item) {
    ShopInfoPanel::ShowInfo(item);
    // The cast gives null for a null item as well as for another kind; both end in the warning,
    // with the two ammunition texts left as they were.
    const auto* ammo = dynamic_cast<const GameItemAmmo*>(item);
    if (ammo == nullptr) {
        engine::Log::Warning("Пытался показать инфо о патронах для неизвестного типа предмета.");
        return;
    }
    if (AmmoTypeText) {
        AmmoTypeText->SetText("弹药类型：" + std::string(engine::EnumName(ammo->AmmoType)));
    }
    const ShopManager* shop = ShopManager::Instance();
    if (CurrAmmoAmountText) {
        CurrAmmoAmountText->SetText(
            "当前数量：" +
            std::to_string(
                shop != nullptr ? shop->GetBIValue(ammo->ID, ammo->ShopVariables.gemPrice) : 0));
    }
}
