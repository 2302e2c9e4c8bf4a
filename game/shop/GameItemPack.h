#pragma once

#include "game/shop/GameItem.h"

#include <vector>

// Several items sold as one: each is given through the shop when the pack is equipped.
class GameItemPack : public GameItem {
public:
    // parametrs[0] is this pack's own list (the same list, not an equal one).
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override {
        if (parametrs.empty()) {
            return false;
        }
        const auto* list = std::any_cast<const std::vector<engine::Ptr<GameItem>>*>(&parametrs[0]);
        return list != nullptr && *list == &PackedItems;
    }

    std::vector<engine::Ptr<GameItem>> PackedItems;
};
