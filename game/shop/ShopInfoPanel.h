#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"

namespace engine::ui {
class Text;
}

// The information panel of the selected item: its name, description and what it asks of the
// player. The kinds add what their items show.
class ShopInfoPanel : public engine::Component {
public:
    virtual void ShowInfo(GameItem* item);

    // The kind of item it is for; None: the default panel.
    ItemsTypes Type = ItemsTypes::None;
    engine::Ptr<engine::ui::Text> ItemName;
    engine::Ptr<engine::ui::Text> LvlRequirement;
    engine::Ptr<engine::ui::Text> VipRequirement;
    engine::Ptr<engine::ui::Text> Description;
};
