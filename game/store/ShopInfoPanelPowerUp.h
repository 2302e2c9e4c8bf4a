#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopInfoPanel.h"

namespace engine::ui {
class Slider;
}

// A power-up's panel: the running time left of all bought ones and the cooldown left.
class ShopInfoPanelPowerUp : public ShopInfoPanel {
public:
    void ShowInfo(GameItem* item) override;

    engine::Ptr<engine::ui::Slider> RemainingTimeSlider;
    engine::Ptr<engine::ui::Slider> RemainingCooldownSlider;
};
