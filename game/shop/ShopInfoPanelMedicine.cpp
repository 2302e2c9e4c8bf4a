/*
 * Adds the held amount to what the base panel shows for an item, and logs a warning when the item
 * is no GameItemAmmo.
 */
#include "game/shop/ShopInfoPanelMedicine.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"

#include <string>

void ShopInfoPanelMedicine::ShowInfo(GameItem* item) {
    ShopInfoPanel::ShowInfo(item);
    const auto* medicine = dynamic_cast<const GameItemAmmo*>(item);
    if (medicine == nullptr) {
        engine::Log::Warning("Пытался показать инфо о аптечках для неизвестного типа предмета.");
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    if (CurrAmountText) {
        // gemPrice picks which purchase table is read; without a shop manager or an entry there
        // the count is 0.
        CurrAmountText->SetText(
            "当前数量：" +
            std::to_string(shop != nullptr
                               ? shop->GetBIValue(medicine->ID, medicine->ShopVariables.gemPrice)
                               : 0));
    }
}
