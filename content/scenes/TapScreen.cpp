/*
 * Lays out a full-screen tapping prompt as a template: a dark shade, a progress bar, a button and
 * a hint, all under one canvas. The CheckTouch component on the root receives both the button's
 * press and the slider's changes, and holds the slider, so taps and progress meet in that one
 * object. The handlers are bound by name, and renaming a method there means changing the string
 * here.
 */
#include "content/scenes/TapScreen.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/services/CheckTouch.h"

namespace content::scenes {

namespace {

void BuildTapScreen(engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    // Above the HUD and the menus.
    canvas->SetSortingOrder(100);
    root.AddComponent<engine::ui::CanvasScaler>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    auto* screen = root.AddComponent<CheckTouch>();

    engine::GameObject* shade = ui::Panel(scene, "Shade", &root, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* shadeRect = shade->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the shade exactly as large as its
    // parent at any resolution.
    shadeRect->SetAnchorMin({0.0f, 0.0f});
    shadeRect->SetAnchorMax({1.0f, 1.0f});
    shade->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));

    engine::GameObject* bar = ui::Panel(scene, "Slider", &root, {0.0f, 80.0f}, {600.0f, 40.0f});
    bar->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    engine::GameObject* fill = ui::Panel(scene, "Fill", bar, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill->AddComponent<engine::ui::Image>()->SetColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    // Only the button fills it.
    slider->SetInteractable(false);
    // The fill is made with no size of its own, since the slider sets its extent from the value.
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // Added after the range is set, so setting up the minimum and maximum cannot call CheckValue
    // before the screen has its slider.
    slider->onValueChanged.AddPersistentListener(screen, "CheckValue");
    screen->slider = slider;

    ui::Button(scene, "TapButton", &root, "TAP!", {0.0f, -80.0f}, screen, "TouchCheck");
    engine::GameObject* hint = ui::Panel(scene, "Hint", &root, {0.0f, 200.0f}, {800.0f, 60.0f});
    ui::Label(scene, hint, "Tap fast to open the chest!");
}

} // namespace

void RegisterTapScreenTemplate(engine::World& world) {
    world.RegisterTemplate(CheckTouch::TemplatePath, BuildTapScreen);
}

} // namespace content::scenes
