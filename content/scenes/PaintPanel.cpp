/*
 * Builds the controls of the shop's paint panel in code and wires them to the
 * ShopInfoPanelColorChanger it is given. The panel receives the containers, both sliders and the
 * toggle template through its public fields, while the ToggleSender sits beside it on the same
 * object. A colour choice travels from a toggle's value change to that sender, and the save button
 * calls the panel directly. No toggle is placed in the row here: only the template and the empty
 * containers are made.
 */
#include "content/scenes/PaintPanel.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/hud/ToggleSender.h"
#include "game/shop/ShopInfoPanelColorChanger.h"

namespace content::scenes {

namespace {

using engine::GameObject;

// Only the upper end of the range is set, to 20; the lower end and the starting value stay as the
// component has them.
engine::ui::Slider* Density(engine::Scene& scene, const char* name, GameObject* parent,
                            const engine::Vector2& at) {
    GameObject* object = ui::Panel(scene, name, parent, at, {260.0f, 20.0f});
    object->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    auto* slider = object->AddComponent<engine::ui::Slider>();
    slider->SetMaxValue(20.0f);
    return slider;
}

// A frame taking the touch, its swatch showing the colour; off until chosen. A choice goes
// to the picker.
GameObject* ColourToggle(ToggleSender& sender) {
    GameObject* root = engine::World::Current().CreateTemplate(ColorToggleTemplate);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({56.0f, 56.0f});
    auto* frame = root->AddComponent<engine::ui::Image>();
    frame->SetColor(engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
    GameObject* swatch = GameObject::Create("Swatch");
    swatch->transform()->SetParent(root->transform(), false);
    swatch->AddComponent<engine::RectTransform>()->SetSizeDelta({44.0f, 44.0f});
    auto* colour = swatch->AddComponent<engine::ui::Image>();
    // The swatch lies over the middle of the frame, so it must let touches through to the frame,
    // which is the toggle's target.
    colour->SetRaycastTarget(false);
    auto* toggle = root->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(frame);
    toggle->graphic = colour;
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddPersistentListener(&sender, "SendParameters");
    return root;
}

} // namespace

void BuildPaintPanel(engine::Scene& scene, ShopInfoPanelColorChanger& panel) {
    GameObject* object = panel.gameObject();
    GameObject* colours = ui::Panel(scene, "ColorsContent", object, {0.0f, 20.0f}, {300.0f, 64.0f});
    auto* group = colours->AddComponent<engine::ui::ToggleGroup>();
    // Lets the chosen colour be switched off again, leaving the group with no choice at all.
    group->allowSwitchOff = true;
    auto* row = colours->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    panel.ColorsContent = colours;
    panel.DisiginsContent =
        ui::Panel(scene, "DisiginsContent", object, {0.0f, -50.0f}, {300.0f, 64.0f});
    panel.DensityX = Density(scene, "DensityX", object, {0.0f, -100.0f});
    panel.DensityY = Density(scene, "DensityY", object, {0.0f, -130.0f});
    // The sender has to exist before the template, because the template's listener is bound to its
    // address.
    auto* sender = object->AddComponent<ToggleSender>();
    sender->ColorGroup = group;
    panel.TogglePrefab = ColourToggle(*sender);
    ui::Button(scene, "SaveButton", object, "保存", {0.0f, -180.0f}, &panel, "SaveChanges")
        ->GetComponent<engine::RectTransform>()
        ->SetSizeDelta({160.0f, 56.0f});
}

} // namespace content::scenes
