#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopElement.h"

namespace engine {
class GameObject;
}

// A category tab of the shop; its item is the category's header.
class ShopCategory : public ShopElement {
public:
    void OnClick() override;
    // The base's, and the entries hidden.
    void SetUP() override;

    // Its first child's first child holds the category's entries.
    engine::Ptr<engine::GameObject> Container;
};
