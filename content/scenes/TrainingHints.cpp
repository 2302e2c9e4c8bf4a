/*
 * Builds the hint panel and its hints under the game canvas and hands them to the TrainingManager
 * it adds. Elements and blocking windows are found by path below "UI/Canvas/Game", so the rest of
 * that canvas has to be built first. A missing element or window is logged and the build goes on;
 * without the canvas itself nothing is added. The panel is switched off at the end, once its
 * contents are in place.
 */
#include "content/scenes/TrainingHints.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/missions/ClickableReverse.h"
#include "game/missions/TrainingBase.h"
#include "game/missions/TrainingInput.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/TrainingToggle.h"

#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;
namespace T = Game::GlobalComponent::Training;

// Found while hidden too: the pause menu is off until opened.
engine::RectTransform* RectUnder(GameObject* root, const char* path) {
    // Gives null for a null root, an unknown path or an object without a RectTransform; Hint
    // reports that null.
    engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::ui::Text* TextAt(engine::Scene& scene, const char* name, GameObject* parent,
                         const engine::Vector2& at, const engine::Vector2& size) {
    auto* text = ui::Panel(scene, name, parent, at, size)->AddComponent<engine::ui::Text>();
    // The text must not catch the tap, which is meant for the button on the panel behind it.
    text->SetRaycastTarget(false);
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// A hint of kind H under the panel's "Hints", off until its turn.
template <class H>
H* Hint(engine::Scene& scene, GameObject* hints, const char* name, engine::RectTransform* element,
        const char* description) {
    GameObject* object = GameObject::Create(name, scene);
    object->transform()->SetParent(hints->transform(), false);
    auto* hint = object->AddComponent<H>();
    // The name doubles as the object's name and as the completion key, so renaming a hint changes
    // the key too.
    hint->TrainingName = name;
    hint->ObjectForActive = element;
    hint->ObjectDescription = description;
    hint->AdditionalPointerScalling = 0.2f;
    // Only the hint's own object goes off, and only after its fields are filled in; the element it
    // points at is left alone.
    object->SetActive(false);
    // The hint is still returned without its element, so the manager's lists keep their length and
    // order.
    if (element == nullptr) {
        engine::Log::Error(std::string("Training hints: no element for ") + name);
    }
    return hint;
}

// Describes one input a TrainingInput hint tests; the walking hint uses two of them, neither a
// button.
T::TrainingInput::TestAxis Axis(const char* name, float holdTime, bool canBeNegative,
                                bool isButton) {
    T::TrainingInput::TestAxis axis;
    axis.AxisName = name;
    axis.HoldTime = holdTime;
    axis.CanBeNegative = canBeNegative;
    axis.IsButton = isButton;
    return axis;
}

// The settings' hint switch beside the quest arrow's, showing the stored value.
void HintSwitch(engine::Scene& scene, GameObject* game) {
    // Searches from the game object's transform, because the pause menu is inactive at this point.
    engine::Transform* menu = game->transform()->Find("PausePanel/PauseMenu");
    if (menu == nullptr) {
        engine::Log::Error("Training hints: no pause menu for the hint switch");
        return;
    }
    GameObject* box =
        ui::Panel(scene, "HintToggle", menu->gameObject(), {-470.0f, 220.0f}, {200.0f, 60.0f});
    auto* image = box->AddComponent<engine::ui::Image>();
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    // The image serves as the switch's face and gives it something for a tap to hit.
    toggle->SetTargetGraphic(image);
    auto* setting = box->AddComponent<T::TrainingToggle>();
    setting->toggle = toggle;
    // The handler is named by a string, so renaming OnToggle in TrainingToggle would not show up
    // as a compile error here.
    toggle->onValueChanged.AddPersistentListener(setting, "OnToggle");
    ui::Label(scene, box, "提示");
}

} // namespace

void BuildTrainingHints(engine::Scene& scene, GameObject& managers) {
    GameObject* canvas = GameObject::Find("UI/Canvas");
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    // Checked before anything is added, so a failed build leaves no half-made manager on
    // "Managers".
    if (canvas == nullptr || game == nullptr) {
        engine::Log::Error("Training hints: no game canvas");
        return;
    }
    auto* manager = managers.AddComponent<T::TrainingManager>();
    manager->TimeToStartTrainings = 3.0f;
    manager->TimeBetweenTrainings = 5.0f;
    manager->RootCanvas = canvas->GetComponent<engine::Canvas>();

    // Over the whole screen: a tap anywhere reaches the hint, and is passed on to the control
    // under it, so a hint that asks for a control can be answered through the panel.
    GameObject* panel = content::ui::Stretched(scene, "HintPanel", game);
    // Black at 0.3 alpha dims the game yet leaves the control being explained visible.
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    // Bound by method name like the switch: ClickOnBlockerPanel must keep its spelling.
    panel->AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(manager,
                                                                             "ClickOnBlockerPanel");
    // Takes the canvas's own raycaster, since the controls under the panel belong to that canvas.
    panel->AddComponent<T::ClickableReverse>()->RootRaycaster =
        canvas->GetComponent<engine::ui::GraphicRaycaster>();
    manager->TrainingPanel = panel;
    manager->MessageText = TextAt(scene, "Message", panel, {0.0f, 120.0f}, {1000.0f, 80.0f});
    manager->ToContinueMessageText =
        TextAt(scene, "ToContinue", panel, {0.0f, 40.0f}, {1000.0f, 60.0f});
    // The frame round the element: four pointers on it, the first showing its picture.
    for (int i = 0; i < 4; ++i) {
        // Gives "Pointer0" to "Pointer3", stored in that order, so index 0 is the first pointer.
        const std::string name = "Pointer" + std::to_string(i);
        auto* pointer =
            ui::Panel(scene, name, panel, {}, {100.0f, 100.0f})->AddComponent<engine::ui::Image>();
        // The pointers lie over the element, so they must let the tap through as the texts do.
        pointer->SetRaycastTarget(false);
        pointer->SetColor(engine::Color(1.0f, 0.9f, 0.2f, 0.6f));
        manager->Pointers.emplace_back(pointer->GetComponent<engine::RectTransform>());
    }
    // Starts with no size and no graphic: a bare rectangle for the manager to use.
    manager->EmptyHelper =
        ui::Panel(scene, "Helper", panel, {}, {})->GetComponent<engine::RectTransform>();

    GameObject* hints = ui::Panel(scene, "Hints", panel, {}, {});
    auto* move = Hint<T::TrainingInput>(
        scene, hints, MoveHint, RectUnder(game, "Controls/Character/OnGroundControls/MoveJoystick"),
        "Drag the stick to walk.");
    // Both directions of both axes count, with a hold time of 0.5 on each.
    move->TestableAxis = {Axis("Horizontal", 0.5f, true, false),
                          Axis("Vertical", 0.5f, true, false)};
    auto* jump = Hint<T::TrainingBase>(scene, hints, JumpHint,
                                       RectUnder(game, "Controls/Character/OnGroundControls/Jump"),
                                       "Hold to jump: the longer, the higher.");
    auto* getIn =
        Hint<T::TrainingBase>(scene, hints, GetInHint, RectUnder(game, "Main/GetInButton"),
                              "Beside a vehicle, tap IN to take it.");
    auto* shop = Hint<T::TrainingBase>(scene, hints, ShopHint,
                                       RectUnder(game, "PausePanel/PauseMenu/ShopButton"),
                                       "Weapons, vehicles and upgrades are sold in the shop.");
    // Watched from the start like the others: on already, it is queued after the two above.
    auto* punch = Hint<T::TrainingBase>(
        scene, hints, PunchHint, RectUnder(game, "Controls/Character/OnGroundControls/Jab"),
        "Punch with this button: a practice partner waits south-west of the start.");
    // The order in both lists matters: walking comes before jumping, and punching heads the second
    // list.
    manager->StartTrainings = {move, jump};
    manager->OnActiveTrainings = {punch, getIn, shop};
    // The shop button lives in the pause menu, so the pause menu itself does not hold hints
    // back; its shop page does.
    for (const char* path : {"PausePanel/ShopPanel", "DialogPanel", "QuestComplete/Panel",
                             "DailyGift", "Mission/StartWindow", "Mission/DefeatWindow"}) {
        // One missing window is logged without stopping the loop, so the others still hold hints
        // back.
        if (engine::Transform* blocker = game->transform()->Find(path)) {
            manager->m_BlockingUIObjects.emplace_back(blocker->gameObject());
        } else {
            engine::Log::Error(std::string("Training hints: no panel ") + path);
        }
    }
    HintSwitch(scene, game);
    panel->SetActive(false);
}

} // namespace content::scenes
