#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopElement.h"

namespace engine::ui {
class Image;
}

// An entry of the shop's item list, with the badge of its sale.
class ShopItem : public ShopElement {
public:
    // The sale badge, once the entry exists.
    void Awake() override { CheckSale(); }
    void OnClick() override;
    // The badge shows the item's sale sprite while it is on sale.
    void CheckSale();

    engine::Ptr<engine::ui::Image> SaleImage;
};
