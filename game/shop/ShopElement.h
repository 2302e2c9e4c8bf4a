#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

class GameItem;

namespace engine::ui {
class Image;
}

// A clickable entry of the shop: the item it stands for, its background and its icon.
class ShopElement : public engine::Component {
public:
    // "OnClick", bound to the entry's button.
    static void RegisterMethods(engine::MethodTable& table);

    virtual void OnClick() {}
    // The icon shows the item's.
    virtual void SetUP();

    engine::Ptr<::GameItem> GameItem;
    engine::Ptr<engine::ui::Image> Back;
    engine::Ptr<engine::ui::Image> Icon;
};
