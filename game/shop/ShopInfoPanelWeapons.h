#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/shop/ShopInfoPanel.h"

class ShopCategory;
class ShopItem;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui

// A weapon's panel: damage and attack speed bars against the registered weapons' extremes,
// the defence it ignores, its damage type and, for a weapon that fires ammunition, that
// ammunition with the shop entry to buy it.
class ShopInfoPanelWeapons : public ShopInfoPanel {
public:
    // "JumpToAmmoBuying", bound to the ammunition icon's button.
    static void RegisterMethods(engine::MethodTable& table);

    void ShowInfo(GameItem* item) override;
    // The shop turns to the weapon's ammunition.
    void JumpToAmmoBuying();

    engine::Ptr<engine::ui::Slider> DamageSlider;
    engine::Ptr<engine::ui::Slider> AttackSpeedSlider;
    engine::Ptr<engine::ui::Text> DefenceIgnorenceText;
    engine::Ptr<engine::ui::Text> DamageTypeText;
    engine::Ptr<engine::GameObject> AmmoTypeContainer;
    engine::Ptr<engine::ui::Text> AmmoTypeText;
    engine::Ptr<engine::ui::Image> AmmoTypeImage;

private:
    engine::Ptr<ShopCategory> ammoCategory;
    engine::Ptr<ShopItem> ammoShopItem;
};
