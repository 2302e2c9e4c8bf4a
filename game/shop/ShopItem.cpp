/*
 * Passes a click on a shop entry to the shop manager as the new selection, and shows or hides the
 * entry's sale badge.
 */
#include "game/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/shop/GameItem.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"

void ShopItem::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->SelectItem(this);
    }
}

void ShopItem::CheckSale() {
    if (!SaleImage) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    SalesManager* sales = SalesManager::Instance();
    // No sales manager or no item counts as no sale, which hides the badge.
    const int sale = sales != nullptr && GameItem ? sales->GetSale(GameItem->ID, sprite) : 0;
    SaleImage->gameObject()->SetActive(sale > 0);
    if (sale > 0) {
        SaleImage->SetSprite(sprite);
    }
}
