#pragma once

#include "game/shop/AmmoTypes.h"
#include "game/shop/GameItem.h"

// An ammunition item: its bought count is the player's shared reserve of its type. A medicine
// kit is one too, of type Medicine.
class GameItemAmmo : public GameItem {
public:
    // Registration gives the item its container in the ammunition stock.
    void Init() override;
    // parametrs[0] (an AmmoTypes value) is this item's type.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override;

    ::AmmoTypes AmmoType = ::AmmoTypes::None;
    engine::Ptr<engine::GameObject> ammoPrefab;
};
