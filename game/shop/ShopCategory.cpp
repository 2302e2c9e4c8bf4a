/*
 * Forwards a tab's click to the shop manager, if there is one, and sets the tab up with its
 * container inactive.
 */
#include "game/shop/ShopCategory.h"

#include "engine/core/GameObject.h"
#include "game/shop/ShopManager.h"

void ShopCategory::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->ChangeCategory(this);
    }
}

void ShopCategory::SetUP() {
    ShopElement::SetUP();
    if (Container) {
        Container->SetActive(false);
    }
}
