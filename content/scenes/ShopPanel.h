#pragma once

namespace engine {
class Scene;
}

// The pause menu's shop of "Game": a tab per registry category and an entry per item it sells,
// the information panels, the buy, exchange and equip controls, the slot dialogs and the day's
// sales. Built after the registry's items and their data.
namespace content::scenes {

inline constexpr const char* ShopPanelObject = "UI/Canvas/Game/PausePanel/ShopPanel";
inline constexpr const char* SalesManagerObject = "Managers/SalesManager";

void BuildShopPanel(engine::Scene& scene);

} // namespace content::scenes
