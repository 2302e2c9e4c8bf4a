#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "game/shop/ShopInfoPanel.h"

#include <vector>

class GameItem;
class ShopCategory;
class ShopItem;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// Shows the selected item's information panel, the one of its kind (else the default), and
// over it what locks the item: the VIP level (with that VIP bonus's icon, a jump to it) and the
// player level it asks.
class ShopInfoPanelManager : public engine::Component {
public:
    // The stored manager, else the first one found in the scene (stored).
    [[nodiscard]] static ShopInfoPanelManager* Instance();
    // "JumpToVIP", bound to the VIP image's button.
    static void RegisterMethods(engine::MethodTable& table);

    void OnDestroy() override;

    // Once: the default panel becomes the current one and is shown.
    void Init();
    void ShowItemInfo(GameItem* item, bool isAvailable);
    void ShowBlockedItemPanel(GameItem* item, bool isAvailable);
    // The shop turns to the VIP bonus the locked item asks for.
    void JumpToVIP();

    [[nodiscard]] ShopInfoPanel* CurrentPanel() const { return currInfoPanel.get(); }

    engine::Ptr<ShopInfoPanel> DefaultInfoPanelPrefab;
    std::vector<engine::Ptr<ShopInfoPanel>> InfoPanelsPrefabs;
    engine::Color ReqSatisfiedColor = engine::Color::white;
    engine::Color ReqNotSatisfiedColor = engine::Color::red;
    engine::Ptr<engine::GameObject> BlockedItemPanel;
    engine::Ptr<engine::ui::Image> VIPImage;
    engine::Ptr<engine::ui::Text> LvlText;

private:
    void Show(ShopInfoPanel* panel);

    engine::Ptr<engine::GameObject> currPanelGO;
    engine::Ptr<ShopInfoPanel> currInfoPanel;
    engine::Ptr<ShopCategory> currentItemCategory;
    engine::Ptr<ShopItem> currentShopItem;
    bool inited = false;

    static inline engine::Ptr<ShopInfoPanelManager> instance;
};
