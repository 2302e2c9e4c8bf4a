/*
 * Lays out the translucent HUD panel for running power-ups and the item it shows for each one.
 * BuildPowerUpTimers finds the HUD's main object, adds the panel with its layout components, then
 * hands the panel its references, among them the item from StatusItemTemplate. The main object
 * must already exist; without it an error is logged and neither panel nor template is made.
 */
#include "content/scenes/PowerUpTimers.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/store/PowerUpTimeStatusItem.h"
#include "game/store/PowerUpTimeStatusPanel.h"

namespace content::scenes {

namespace {

using engine::GameObject;

// Builds the item on a template root: the root carries the icon and the button, and two children
// of the same 60 x 60 size lie over it. Returns the item component, which the panel keeps as its
// prefab.
PowerUpTimeStatusItem* StatusItemTemplate() {
    engine::World& world = engine::World::Current();
    GameObject* root = world.CreateTemplate(PowerUpStatusItemTemplate);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({60.0f, 60.0f});
    auto* item = root->AddComponent<PowerUpTimeStatusItem>();
    item->ShowedImage = root->AddComponent<engine::ui::Image>();
    const auto part = [&](const char* name) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(root->transform(), false);
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({60.0f, 60.0f});
        return object;
    };
    // Translucent white over the icon, filled as a full-circle sweep, so a changing fill amount
    // reads like a clock face.
    auto* filler = part("Filler")->AddComponent<engine::ui::Image>();
    filler->SetSprite(ui::SolidSprite(engine::Color(1.0f, 1.0f, 1.0f, 0.4f)));
    filler->type = engine::ui::Image::Type::Filled;
    filler->fillMethod = engine::ui::Image::FillMethod::Radial360;
    item->Filler = filler;
    auto* text = part("TimerText")->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The text covers the whole icon, so it must let taps through to the root's button.
    text->SetRaycastTarget(false);
    item->TimerText = text;
    // A tap on the timer tells what runs and for how long.
    filler->SetRaycastTarget(false);
    // The handler is bound by name, so the string must match the item's method.
    root->AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(item,
                                                                            "ShowDescription");
    return item;
}

} // namespace

void BuildPowerUpTimers(engine::Scene& scene) {
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    if (main == nullptr) {
        engine::Log::Error("Power-up timers: no UI/Canvas/Game/Main");
        return;
    }
    GameObject* object = ui::Panel(scene, "PowerUps", main, {0.0f, 200.0f}, {90.0f, 60.0f});
    object->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.4f));
    auto* grid = object->AddComponent<engine::ui::GridLayoutGroup>();
    auto* fitter = object->AddComponent<engine::ui::RatioFitter>();
    // Same shape as the panel's starting size: 90 / 60 = 1.5.
    fitter->aspectRatio = 1.5f;
    auto* panel = object->AddComponent<PowerUpTimeStatusPanel>();
    panel->ContentContainer = object->GetComponent<engine::RectTransform>();
    panel->StatusItemPrefab = StatusItemTemplate();
    panel->RatioFitter = fitter;
    panel->GridLayoutGroup = grid;
}

} // namespace content::scenes
