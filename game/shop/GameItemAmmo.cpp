/*
 * Requests the item's stock container and matches items by ammunition type; an int parameter
 * doesn't match.
 */
#include "game/shop/GameItemAmmo.h"

#include "game/shop/ItemHooks.h"

void GameItemAmmo::Init() {
    ItemHooks::Get().CreateContainer(*this);
}

bool GameItemAmmo::SameParametrWithOther(const Parameters& parametrs) const {
    if (parametrs.empty()) {
        return false;
    }
    const auto* type = std::any_cast<::AmmoTypes>(&parametrs[0]);
    return type != nullptr && *type == AmmoType;
}
