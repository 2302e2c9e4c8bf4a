#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/shop/ShopInfoPanel.h"

#include <vector>

class GameItemColorChanger;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
}

// The paint item's panel: one toggle per colour it offers, the saved one switched on, and a
// save button. Its opening and closing go to the paint's listeners, so a colour tried on and
// not saved goes once the panel closes.
class ShopInfoPanelColorChanger : public ShopInfoPanel {
public:
    // "SaveChanges", for the save button.
    static void RegisterMethods(engine::MethodTable& table);

    void ShowInfo(GameItem* item) override;
    void OnDisable() override;

    // The toggles made again from the item's colours.
    void GenerateUI();
    void ClearColors();
    void ClearDisigns();
    // The toggle of the saved colour switched on.
    void SetCurentUIParameters();
    void SaveChanges();

    engine::Ptr<engine::GameObject> ColorsContent;
    engine::Ptr<engine::GameObject> DisiginsContent;
    engine::Ptr<engine::GameObject> TogglePrefab;
    engine::Ptr<engine::ui::Slider> DensityX;
    engine::Ptr<engine::ui::Slider> DensityY;
    engine::Ptr<GameItemColorChanger> colorChanger;
    std::vector<engine::Ptr<engine::GameObject>> colorToggels;
    std::vector<engine::Ptr<engine::GameObject>> designToggels;

private:
    // The listeners heard the panel open and not yet close.
    bool opened = false;
};
