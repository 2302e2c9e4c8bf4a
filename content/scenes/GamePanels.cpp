/*
 * Builds the panels over the game and the main menu: pause, win, lose, level list and a yes/no
 * dialog, together with the buttons that move between them. A MenuPanelManager on the parent
 * switches panels through their animators, which PanelAnimators creates from one shared
 * controller. Buttons reach their targets by method name, often with the animator of the panel to
 * open as the argument, so a panel has to exist before a button that opens it. BuildGamePanels
 * extends a HUD that is already there, while BuildMenuPanels adds the menu's own manager to an
 * existing canvas.
 */
#include "content/scenes/GamePanels.h"

#include "content/scenes/Audio.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/UseMedic.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/UIMenu.h"
#include "game/ui/BackButton.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/MenuPreSetter.h"
#include "game/ui/UIGame.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/ui/WinnerStarsController.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;

// The dialog's canvas is drawn over the HUD's and the menu's.
constexpr int OverlaySortingOrder = 10;

// A missing child gives null, but the parent itself must not be null; the callers test that first.
GameObject* Found(GameObject* parent, const char* name) {
    engine::Transform* found = parent->transform()->Find(name);
    return found != nullptr ? found->gameObject() : nullptr;
}

engine::ui::Text* TextIn(engine::Scene& scene, const char* name, GameObject* parent,
                         const engine::Vector2& position, const engine::Vector2& size,
                         const std::string& text) {
    GameObject* object = ui::Panel(scene, name, parent, position, size);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The label never takes a touch, so it cannot block a button or panel beneath it.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// The panels' animator ("Open"), run in real time: most panels are up over a paused game.
class PanelAnimators {
public:
    // The controller is loaded once per instance and shared by every panel given to On, so a
    // builder keeps one instance for all its panels. If the asset is missing, the error is logged
    // once and the animators are still added, with an empty controller.
    PanelAnimators() {
        if (const engine::TextAsset* asset =
                engine::Resources::LoadText("Animators/ControlPanel")) {
            controller_ = engine::AnimatorControllerLoader::FromJson(asset->text);
        } else {
            engine::Log::Error("Panels: no text asset Animators/ControlPanel");
        }
    }
    engine::Animator* On(GameObject* panel) const {
        auto* animator = panel->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller_);
        // Scaled time stands still during a pause, and a panel animated by it would never finish
        // opening.
        animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        return animator;
    }

private:
    std::shared_ptr<engine::AnimatorController> controller_;
};

// A full-screen panel with a dark backdrop that takes the touches meant for what is below.
GameObject* Backdrop(engine::Scene& scene, const char* name, GameObject* parent, float alpha) {
    GameObject* panel = content::ui::Stretched(scene, name, parent);
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
    return panel;
}

// The click a panel manager plays on each opening.
void Click(GameObject* manager) {
    auto* sound = manager->AddComponent<engine::AudioSource>();
    // Loaded but silent: the manager's own opening triggers the sound, not the scene's start.
    sound->SetPlayOnAwake(false);
    sound->SetClip(audio::Clip("UIClick"));
}

void CloseButton(engine::ui::Button* button) {
    button->gameObject()->AddComponent<BackButton>();
}

} // namespace

// With a parent the dialog's canvas is placed under it; with null it stays at the scene's top
// level, which is how the menu calls it. The dialog component sits on the root, and only Content
// is hidden, so the component stays active while the dialog is closed.
void BuildYesNoPanel(engine::Scene& scene, GameObject* parent) {
    GameObject* overlay = ui::Canvas(scene, "Overlay");
    if (parent != nullptr) {
        overlay->transform()->SetParent(parent->transform(), false);
    }
    overlay->GetComponent<engine::Canvas>()->SetSortingOrder(OverlaySortingOrder);
    GameObject* root = content::ui::Stretched(scene, "YesNoPanel", overlay);
    auto* dialog = root->AddComponent<UniversalYesNoPanel>();
    GameObject* content = Backdrop(scene, "Content", root, 0.6f);
    dialog->Content = content->GetComponent<engine::RectTransform>();
    GameObject* header =
        ui::Panel(scene, "HeaderContent", content, {0.0f, 160.0f}, {700.0f, 70.0f});
    dialog->HeaderContent = header->GetComponent<engine::RectTransform>();
    // The texts start empty because one dialog serves many questions, and the wording belongs to
    // whoever opens it.
    dialog->HeaderText = TextIn(scene, "HeaderText", header, {0.0f, 0.0f}, {700.0f, 70.0f}, "");
    dialog->MessageText =
        TextIn(scene, "MessageText", content, {0.0f, 40.0f}, {700.0f, 140.0f}, "");
    dialog->YesButton =
        ui::Button(scene, "YesButton", content, "是", {-160.0f, -120.0f}, dialog, "YesClick");
    dialog->NoButton =
        ui::Button(scene, "NoButton", content, "否", {160.0f, -120.0f}, dialog, "NoClick");
    // Plain coloured sprites stand for the button looks the dialog can choose from.
    dialog->yesSprite = content::ui::SolidSprite(engine::Color(0.5f, 0.9f, 0.5f, 1.0f));
    dialog->noSprite = content::ui::SolidSprite(engine::Color(0.9f, 0.5f, 0.5f, 1.0f));
    dialog->ShowAdsSprite = content::ui::SolidSprite(engine::Color(0.95f, 0.85f, 0.3f, 1.0f));
    dialog->LoseMoneySprite = content::ui::SolidSprite(engine::Color(0.5f, 0.7f, 0.95f, 1.0f));
    // Hidden only once the children are built and linked to the dialog.
    content->SetActive(false);
}

void BuildGamePanels(engine::Scene& scene) {
    GameObject* hud = GameObject::Find("UI");
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    auto* panels = game != nullptr ? game->GetComponent<MenuPanelManager>() : nullptr;
    auto* ui = hud != nullptr ? hud->GetComponent<UIGame>() : nullptr;
    GameObject* main = game != nullptr ? Found(game, "Main") : nullptr;
    // All the nodes and components are checked together before anything is added, so a failure
    // leaves the HUD as it was. The single message covers each of these cases.
    if (panels == nullptr || ui == nullptr || main == nullptr) {
        engine::Log::Error("Game panels: no HUD panel manager on UI/Canvas/Game");
        return;
    }
    Click(panels->gameObject());
    const PanelAnimators animators;
    // The UI component needs the manager that the buttons below also address, so both work on the
    // same set of panels.
    ui->PanelManager = panels;

    // Pause: its own switcher between the pause menu and the shop.
    GameObject* pause = Backdrop(scene, "PausePanel", game, 0.5f);
    ui->PausePanel = animators.On(pause);
    // This second manager handles only what is inside the pause panel; the HUD's manager opens and
    // closes the pause panel as a whole.
    auto* pausePanels = pause->AddComponent<MenuPanelManager>();
    GameObject* pauseMenu = content::ui::Stretched(scene, "PauseMenu", pause);
    pausePanels->FirstOpen = animators.On(pauseMenu);
    // Along the top: the statistics tab fills the rest of the panel.
    engine::ui::Button* resume =
        ui::Button(scene, "ResumeButton", pauseMenu, "继续", {-150.0f, 300.0f}, ui, "Resume");
    // The click does two things: ui resumes the game, and the HUD's manager goes back to its first
    // panel. FirstOpen is read now and stored as the argument, so it must be set before this
    // function runs; a later change would not reach the button.
    resume->onClick.AddPersistentListener(panels, "OpenPanel", panels->FirstOpen.get());
    CloseButton(resume);
    ui::Button(scene, "ExitButton", pauseMenu, "退出", {150.0f, 300.0f}, ui, "ExitInMenu");
    GameObject* shop = content::ui::Stretched(scene, "ShopPanel", pause);
    ui->ShopPanel = animators.On(shop);
    // The shop is switched off in its own right, so activating the pause panel shows the pause
    // menu and not the shop. PauseMenu stays active under its hidden parent.
    shop->SetActive(false);
    pause->SetActive(false);
    // Optional wiring: without the managers object or its medic component this is skipped without
    // an error. The player managers therefore have to be built earlier if the medic is to know the
    // pause panel.
    if (GameObject* managers = GameObject::Find("PlayerManagers")) {
        if (auto* medic = managers->GetComponent<UseMedic>()) {
            medic->PausePanel = pause;
        }
    }

    GameObject* win = Backdrop(scene, "WinPanel", game, 0.5f);
    ui->WinPanel = animators.On(win);
    // Unlike in Click, play on awake is left at the source's default here.
    win->AddComponent<engine::AudioSource>()->SetClip(audio::Clip("LevelWin"));
    auto* stars = win->AddComponent<WinnerStarsController>();
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -140, 0 and 140, each 100 wide, which leaves gaps of 40. All
        // three have the same name, so they are told apart by their place in the Stars list, left
        // to right.
        GameObject* star =
            ui::Panel(scene, "Star", win, {-140.0f + 140.0f * static_cast<float>(i), 60.0f},
                      {100.0f, 100.0f});
        star->AddComponent<engine::ui::Image>()->SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
        stars->Stars.emplace_back(star);
    }
    TextIn(scene, "Title", win, {0.0f, 200.0f}, {600.0f, 80.0f}, "胜利！");
    win->SetActive(false);

    GameObject* lose = Backdrop(scene, "LoosePanel", game, 0.5f);
    ui->LoosePanel = animators.On(lose);
    lose->AddComponent<engine::AudioSource>()->SetClip(audio::Clip("LevelLose"));
    TextIn(scene, "Title", lose, {0.0f, 200.0f}, {600.0f, 80.0f}, "失败");
    // Each result panel is hidden only after its animator, sound and texts are attached.
    lose->SetActive(false);

    // The level's timer and score along the top, empty until a level writes them.
    ui->Timer = TextIn(scene, "Timer", main, {0.0f, 250.0f}, {200.0f, 40.0f}, "");
    ui->Score = TextIn(scene, "Score", main, {250.0f, 250.0f}, {200.0f, 40.0f}, "");

    engine::ui::Button* button =
        ui::Button(scene, "PauseButton", main, "II", {-700.0f, 150.0f}, ui, "Pause");
    // Overrides the size that ui::Button gave, since this one holds just a short mark at the
    // screen's edge.
    button->GetComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 80.0f});
    // Added after Pause, which ui::Button has already bound. The argument is the pause panel's
    // animator, so this line must come after that panel is built.
    button->onClick.AddPersistentListener(panels, "OpenPanel", ui->PausePanel.get());
}

// For a single panel built elsewhere. Every call loads the controller again, so code with several
// panels does better with one PanelAnimators kept for all of them.
engine::Animator* AddPanelAnimator(GameObject& panel) {
    return PanelAnimators().On(&panel);
}

// Expects a Canvas with Main and Loading children and a SceneController object. The manager is
// created here, unlike in the game, where the HUD already brings one.
void BuildMenuPanels(engine::Scene& scene) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* main = canvas != nullptr ? Found(canvas, "Main") : nullptr;
    GameObject* loading = canvas != nullptr ? Found(canvas, "Loading") : nullptr;
    GameObject* loader = GameObject::Find("SceneController");
    if (main == nullptr || loading == nullptr || loader == nullptr) {
        engine::Log::Error("Menu panels: no Canvas with Main and Loading");
        return;
    }
    const PanelAnimators animators;
    auto* panels = canvas->AddComponent<MenuPanelManager>();
    Click(panels->gameObject());
    // Main is the panel the manager starts from, so it is left active while Levels is hidden
    // below.
    panels->FirstOpen = animators.On(main);

    // A fixed 1280 by 720 panel, not stretched like the game's panels.
    GameObject* levels = ui::Panel(scene, "Levels", canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    engine::Animator* levelsPanel = animators.On(levels);
    TextIn(scene, "Title", levels, {0.0f, 220.0f}, {600.0f, 120.0f}, "关卡");
    engine::ui::Button* close =
        ui::Button(scene, "CloseButton", levels, "返回", {0.0f, -240.0f}, panels, "SwitchPanel");
    // ui::Button binds the method without an argument, but SwitchPanel has to be told which panel.
    // The listener at index 0 is therefore removed and bound again with the levels panel;
    // otherwise a click would call it twice, once with no panel.
    close->onClick.RemovePersistentListener(0);
    close->onClick.AddPersistentListener(panels, "SwitchPanel", levelsPanel);
    CloseButton(close);
    levels->SetActive(false);

    auto* menu = canvas->AddComponent<UIMenu>();
    menu->PanelManager = panels;
    menu->SceneController = loader->GetComponent<LoadSceneController>();
    // The loading panel already exists on the canvas; it only gains an animator here, and whether
    // it is active is left alone.
    menu->LoadingPanel = animators.On(loading);
    auto* preset = canvas->AddComponent<MenuPreSetter>();
    preset->MenuPanelManager = panels;
    // The same animator that the two level buttons pass, so the preset and the buttons address one
    // panel.
    preset->LevelsPanel = levelsPanel;

    ui::Button(scene, "NewGame", main, "新游戏", {-260.0f, -140.0f}, menu, "StartNewGame");
    engine::ui::Button* open =
        ui::Button(scene, "LevelsButton", main, "关卡", {260.0f, -140.0f}, panels, "SwitchPanel");
    // Rebound as for the close button. Both pass the same levels panel, so one SwitchPanel call
    // serves for opening the list and for going back.
    open->onClick.RemovePersistentListener(0);
    open->onClick.AddPersistentListener(panels, "SwitchPanel", levelsPanel);
    ui::Button(scene, "Quit", main, "退出", {0.0f, -240.0f}, menu, "CloseApplication");

    // The dialog brings its own canvas, so it needs no place under the menu's canvas and still
    // draws above it.
    BuildYesNoPanel(scene, nullptr);
}

} // namespace content::scenes
