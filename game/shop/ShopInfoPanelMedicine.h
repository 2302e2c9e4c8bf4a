#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopInfoPanel.h"

// The medicine's panel: how many kits the player holds.
class ShopInfoPanelMedicine : public ShopInfoPanel {
public:
    void ShowInfo(GameItem* item) override;

    engine::Ptr<engine::ui::Text> CurrAmountText;
};
