/*
 * Decides whether a bonus can be bought now and whether it fits a search. The limits are read from
 * ItemHooks at each call, so the answer follows the player's money and VIP level.
 */
#include "game/shop/GameItemBonus.h"

#include "game/shop/ItemHooks.h"

void Reflect(engine::TypeBuilder<BonusTypes>& type) {
    type.Name("BonusTypes")
        .Value("VIP", BonusTypes::VIP)
        .Value("Money", BonusTypes::Money)
        .Value("WeaponSlot", BonusTypes::WeaponSlot);
}

bool GameItemBonus::CanBeBought() const {
    const ItemHooks& hooks = ItemHooks::Get();
    switch (BonusType) {
    // The whole bonus must fit: with 900 held and a maximum of 1000, 100 passes and 101 doesn't.
    case BonusTypes::Money:
        // In 64 bits: a value near the int limit must not wrap into "affordable".
        return static_cast<long long>(hooks.Money()) + BonusValue <= hooks.MaxMoney();
    case BonusTypes::VIP:
        return hooks.VipLevel() < BonusValue;
    case BonusTypes::WeaponSlot:
        return true;
    }
    return true;
}

bool GameItemBonus::SameParametrWithOther(const Parameters& parametrs) const {
    if (parametrs.empty() || parametrs.size() > 2) {
        return false;
    }
    const auto* type = std::any_cast<BonusTypes>(&parametrs[0]);
    if (type == nullptr || *type != BonusType) {
        return false;
    }
    // The type alone is enough here; a second parameter must also equal BonusValue, as an int.
    if (parametrs.size() == 1) {
        return true;
    }
    const auto* value = std::any_cast<int>(&parametrs[1]);
    return value != nullptr && *value == BonusValue;
}
