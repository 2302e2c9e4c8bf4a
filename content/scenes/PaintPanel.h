#pragma once

class ShopInfoPanelColorChanger;

namespace engine {
class Scene;
}

// The shop's paint panel: the colour toggles made from the template "UI/ColorToggle", the
// density sliders, the save button and the picker that sends the chosen colour to the paint.
namespace content::scenes {

inline constexpr const char* ColorToggleTemplate = "UI/ColorToggle";

// Fills the panel the shop made with the texts every panel shows.
void BuildPaintPanel(engine::Scene& scene, ShopInfoPanelColorChanger& panel);

} // namespace content::scenes
