#pragma once

#include "engine/core/Component.h"

class GameItem;

// An entry of the shop's item list: the item it offers.
class ShopItem : public engine::Component {
public:
    GameItem* Item = nullptr;
};
