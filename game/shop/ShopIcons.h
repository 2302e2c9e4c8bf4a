/*
 * Groups the shop's sprites and colours in one plain struct, whose sprites are null until
 * something fills them in.
 */
#pragma once

#include "engine/math/Color.h"

#include <memory>

namespace engine {
// A declaration is enough, since shared_ptr can be a member while its type is incomplete.
class Sprite;
}

// The shop's sprites and colours.
struct ShopIcons {
    std::shared_ptr<engine::Sprite> Money;
    std::shared_ptr<engine::Sprite> Gems;
    std::shared_ptr<engine::Sprite> Equip;
    std::shared_ptr<engine::Sprite> Unequip;
    // Shown on a weapon slot that must be bought first.
    std::shared_ptr<engine::Sprite> LockedSlotSprite;
    std::shared_ptr<engine::Sprite> ShopItemOff;
    std::shared_ptr<engine::Sprite> ShopCategoryOn;
    std::shared_ptr<engine::Sprite> ShopCategoryOff;
    std::shared_ptr<engine::Sprite> ShopItemOn;
    engine::Color ShopCategoryIconOff = engine::Color::white;
    engine::Color ShopCategoryIconOn = engine::Color::white;
    engine::Color AvailablePriceColor = engine::Color::white;
    // Red where the other colours start white, so the two price colours differ even when left
    // unset.
    engine::Color NotAvailablePriceColor = engine::Color::red;
};
