#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopInfoPanel.h"

// An ammunition item's panel: its type and how much of it the player holds.
class ShopInfoPanelAmmo : public ShopInfoPanel {
public:
    void ShowInfo(GameItem* item) override;

    engine::Ptr<engine::ui::Text> AmmoTypeText;
    engine::Ptr<engine::ui::Text> CurrAmmoAmountText;
};
