/*
 * Builds the small HUD objects under the Main panel in code and hands each component the links it
 * works through. Pinned places a widget at a corner of its parent, Label puts a text on an object,
 * and Counter joins the two for one line of player info. RegisterHudAssets has to come before
 * BuildHudWidgets, whose last step loads the slide-in configuration by the name registered there.
 * The game panels must exist too, since the widgets hang under Main and the pause panel is reached
 * through UIGame.
 */
#include "content/scenes/HudWidgets.h"

#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelUpedButton.h"
#include "game/hud/PlayerExperienceDisplay.h"
#include "game/hud/PlayerIntInfoDisplay.h"
#include "game/hud/PlayerVipLevelDisplay.h"
#include "game/ui/PresentationConfig.h"
#include "game/ui/PresentationUIComponent.h"
#include "game/ui/UIDescriptor.h"
#include "game/ui/UIGame.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// A rectangle pinned by its own corner to that corner of the parent.
GameObject* Pinned(engine::Scene& scene, const char* name, GameObject* parent,
                   const Vector2& corner, const Vector2& offset, const Vector2& size) {
    // Anchors and pivot all take the same corner, and the position is set again after them so that
    // the offset counts from that corner. With corner {1, 1}, offset {-20, -90} and size {240,
    // 30}, the right edge lies 20 inside the parent's and the top edge 90 below its top.
    GameObject* object = ui::Panel(scene, name, parent, offset, size);
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->SetPivot(corner);
    rect->SetAnchoredPosition(offset);
    return object;
}

// Raycasts are off so that a text never takes a press meant for the object it lies on.
engine::ui::Text* Label(GameObject* object, engine::TextAnchor alignment) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->alignment = alignment;
    text->SetRaycastTarget(false);
    return text;
}

// One right-aligned line at the top right, where only y differs between counters. The display and
// the text it is linked to share one object.
void Counter(engine::Scene& scene, const char* name, GameObject* main, PlayerInfoType type,
             const char* before, float y) {
    GameObject* object = Pinned(scene, name, main, {1.0f, 1.0f}, {-20.0f, y}, {240.0f, 30.0f});
    auto* display = object->AddComponent<PlayerIntInfoDisplay>();
    display->InfoType = type;
    display->BeforeText = before;
    display->TextLink = Label(object, engine::TextAnchor::MiddleRight);
}

} // namespace

void RegisterHudAssets() {
    engine::Resources::AddData(PresentationAsset, [] {
        auto config = std::make_shared<PresentationConfig>();
        // The curve is the straight line from (0, 0) to (1, 1), so 0.5 gives 0.5.
        config->configuration.alphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        config->configuration.animationSpeed = 2.0f;
        config->configuration.axis = PresentationConfig::MoveAxis::Y;
        config->configuration.deltaPosition = 50.0f;
        return config;
    });
}

void BuildHudWidgets(engine::Scene& scene) {
    // Every widget needs this parent. Without it nothing is built, and the pause panel gets no
    // slide-in either.
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    if (main == nullptr) {
        engine::Log::Error("HUD widgets: no UI/Canvas/Game/Main");
        return;
    }
    // Rows are 30 high and 30 apart: Money covers 90 to 120 below the top, Gems 120 to 150, and
    // the VIP badge starts at 155.
    Counter(scene, "Money", main, PlayerInfoType::Money, "$", -90.0f);
    Counter(scene, "Gems", main, PlayerInfoType::Gems, "♦", -120.0f);
    // The VIP badge, empty below VIP 1.
    GameObject* vip = Pinned(scene, "Vip", main, {1.0f, 1.0f}, {-20.0f, -155.0f}, {40.0f, 40.0f});
    auto* badgeImage = vip->AddComponent<engine::ui::Image>();
    badgeImage->SetRaycastTarget(false);
    vip->AddComponent<PlayerVipLevelDisplay>()->ImageLink = badgeImage;

    // Under the stat bars: the experience bar with "value/needed" over it.
    GameObject* experience =
        Pinned(scene, "Experience", main, {0.0f, 1.0f}, {20.0f, -115.0f}, {300.0f, 24.0f});
    experience->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    auto* slider = experience->AddComponent<engine::ui::Slider>();
    // The bar only shows a value; the player must not be able to drag it.
    slider->SetInteractable(false);
    GameObject* fill = ui::Panel(scene, "Fill", experience, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    // Anchors from corner to corner with a zero size make the fill as large as the bar, and the
    // slider gets this rectangle as its fillRect.
    fillRect->SetAnchorMin({0.0f, 0.0f});
    fillRect->SetAnchorMax({1.0f, 1.0f});
    fill->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.3f, 0.8f, 1.0f, 1.0f));
    slider->fillRect = fillRect;
    GameObject* value = ui::Panel(scene, "Value", experience, {0.0f, 0.0f}, {300.0f, 24.0f});
    auto* display = experience->AddComponent<PlayerExperienceDisplay>();
    display->SliderLink = slider;
    display->TextLink = Label(value, engine::TextAnchor::MiddleCenter);

    // Beside the experience bar while upgrade points wait to be spent.
    GameObject* badge =
        Pinned(scene, "LevelUpBadge", main, {0.0f, 1.0f}, {330.0f, -110.0f}, {34.0f, 34.0f});
    // The badge starts at x 330, 10 past the bar's right end at 320, and both are centred 127
    // below the top. Its image keeps its raycast setting, unlike the label's.
    badge->AddComponent<engine::ui::Image>()->SetColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    Label(ui::Panel(scene, "Mark", badge, {0.0f, 0.0f}, {34.0f, 34.0f}),
          engine::TextAnchor::MiddleCenter)
        ->SetText("!");
    badge->AddComponent<LevelUpedButton>();

    GameObject* descriptor = ui::Panel(scene, "Descriptor", main, {0.0f, 0.0f}, {260.0f, 80.0f});
    auto* pop = descriptor->AddComponent<UIDescriptor>();
    GameObject* container =
        ui::Panel(scene, "Container", descriptor, {0.0f, 0.0f}, {260.0f, 80.0f});
    container->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    pop->Container = container->GetComponent<engine::RectTransform>();
    pop->DescriptionText = Label(ui::Panel(scene, "Text", container, {0.0f, 0.0f}, {250.0f, 70.0f}),
                                 engine::TextAnchor::MiddleCenter);
    // Only the inner container is hidden. The object carrying UIDescriptor stays active, so the
    // component can still run and show it.
    container->SetActive(false);

    // The pause panel slides in.
    if (UIGame* game = UIGame::Instance(); game != nullptr && game->PausePanel) {
        GameObject* pause = game->PausePanel->gameObject();
        pause->AddComponent<engine::CanvasGroup>();
        pause->AddComponent<PresentationUIComponent>()->m_Config =
            engine::Resources::Load<PresentationConfig>(PresentationAsset);
    }
}

} // namespace content::scenes
