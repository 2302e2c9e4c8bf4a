#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopDialogPanel.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class ShopInfoPanelManager;

// The shop's scene objects.
struct ShopLinks {
    // Holds the category entries; the shop is open while it is active in the hierarchy.
    engine::Ptr<engine::GameObject> Categories;
    engine::Ptr<engine::GameObject> Elements;
    engine::Ptr<ShopInfoPanelManager> InfoPanelManager;
    engine::Ptr<engine::ui::Image> PriceIcon;
    engine::Ptr<engine::ui::Text> Price;
    engine::Ptr<engine::GameObject> BuyPanel;
    engine::Ptr<engine::GameObject> ExchangePanel;
    engine::Ptr<engine::GameObject> EquipButton;
    engine::Ptr<engine::GameObject> BuyButton;
    engine::Ptr<engine::GameObject> LockEquipButton;
    engine::Ptr<engine::GameObject> OpenExchangePanelButton;
    // Shown behind an open dialog.
    engine::Ptr<engine::Transform> DialogPanelPlaceholder;
    std::vector<engine::Ptr<ShopDialogPanel>> DialogPanelPrefabs;
    // Handed to the preview room.
    engine::Ptr<engine::ui::Image> Background;
};
