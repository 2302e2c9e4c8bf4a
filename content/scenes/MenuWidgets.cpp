/*
 * Fills the menu canvas with small widgets: page buttons with a text, a rolling credits panel, a
 * row for the level buttons, and the buttons that open and close panels.
 * RegisterMenuWidgetTemplates hands the world a builder for one level button, and BuildMenuWidgets
 * creates the live objects, finding the canvas's existing children by name. The level row takes
 * its button prefab from that template, so the registration has to come before the build. Panel
 * switching goes through the MenuPanelManager already on the canvas, and each switch button hands
 * it the animator of the panel concerned.
 */
#include "content/scenes/MenuWidgets.h"

#include "content/GameSettings.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "game/hud/CreditsManager.h"
#include "game/hud/FollowUs.h"
#include "game/ui/BackButton.h"
#include "game/ui/LevelButtonController.h"
#include "game/ui/LevelSelectManager.h"
#include "game/ui/MenuPanelManager.h"

#include <string>
#include <tuple>

namespace content::scenes {

namespace {

using engine::GameObject;

// With one button per level, raising this also calls for a wider row in BuildLevelScreen: four
// buttons would need 4 * 160 + 3 * 60 = 820 units and the row has 700.
constexpr int LevelsCount = 3;
constexpr int LevelButtonStars = 3;

// Gives null when the parent has no child of that name, so callers test the result before using
// it.
GameObject* Child(GameObject& parent, const char* name) {
    engine::Transform* found = parent.transform()->Find(name);
    return found != nullptr ? found->gameObject() : nullptr;
}

// A rectangle under a template's object, in the template's own store.
GameObject* TemplateChild(GameObject& parent, const std::string& name,
                          const engine::Vector2& position, const engine::Vector2& size) {
    GameObject* object = GameObject::Create(name, *parent.scene());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.transform(), false);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

void BuildFollowUs(engine::Scene& scene, GameObject& canvas) {
    GameObject* main = Child(canvas, "Main");
    // Without a "Main" child the widget is still built, directly on the canvas.
    GameObject* parent = main != nullptr ? main : &canvas;
    // Top left, clear of the title and the menu's buttons.
    GameObject* widget = ui::Panel(scene, "FollowUs", parent, {-460.0f, 250.0f}, {340.0f, 160.0f});
    auto* follow = widget->AddComponent<FollowUs>();
    const auto& pages = GameSettings::Get().FollowUsPages;
    // The setting is a list read by position: entry 0 is the VK page, entry 1 the FB page. With
    // one entry, FBPage becomes an empty string instead of reading past the end.
    follow->VkPage = pages.size() > 0 ? pages[0] : std::string();
    follow->FBPage = pages.size() > 1 ? pages[1] : std::string();
    GameObject* label = ui::Panel(scene, "BonusText", widget, {0.0f, 50.0f}, {340.0f, 50.0f});
    follow->bonusText = label->AddComponent<engine::ui::Text>();
    // The click methods are bound by name as text, so the compiler does not notice when openVkPage
    // or openFBPage is renamed in FollowUs. Change both places together.
    for (const auto& [name, text, x, method] : {std::tuple{"Page1", "VK", -80.0f, "openVkPage"},
                                                std::tuple{"Page2", "FB", 80.0f, "openFBPage"}}) {
        engine::ui::Button* button =
            ui::Button(scene, name, widget, text, {x, -30.0f}, follow, method);
        // With centred rectangles, 150 wide at x -80 and 80, the buttons cover -155 to -5 and 5 to
        // 155. That leaves a gap of 10 and fits the widget's 340 units.
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 70.0f});
    }
}

GameObject* BuildCredits(engine::Scene& scene, GameObject& canvas) {
    GameObject* panel = ui::Panel(scene, "Credits", &canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    panel->SetActive(false); // opened from the menu
    // Start and End are small markers 300 units apart, from y -150 up to y 150. CreditsManager
    // receives their rectangles as the two ends of the scroll.
    GameObject* start = ui::Panel(scene, "Start", panel, {0.0f, -150.0f}, {10.0f, 10.0f});
    GameObject* end = ui::Panel(scene, "End", panel, {0.0f, 150.0f}, {10.0f, 10.0f});
    GameObject* rows = ui::Panel(scene, "Rows", panel, {0.0f, 0.0f}, {1280.0f, 720.0f});
    GameObject* sample = ui::Panel(scene, "CreditsRow", panel, {0.0f, -150.0f}, {900.0f, 40.0f});
    auto* sampleText = sample->AddComponent<engine::ui::Text>();
    sampleText->alignment = engine::TextAnchor::MiddleCenter;
    sampleText->SetRaycastTarget(false);
    // The sample row has no text of its own and serves as the pattern handed over in TextSample,
    // so it stays hidden.
    sample->SetActive(false);

    auto* credits = panel->AddComponent<CreditsManager>();
    // An entry holding one space is a blank separator between groups. After the title, each group
    // is a role followed by who filled it.
    credits->CreditsLines = {
        "机器人城市",      " ", "Game design",   "Robot City team", " ", "Programming",
        "Robot City team", " ", "Art and sound", "Robot City team"};
    credits->ScrollSpeed = 2.0f;
    credits->TextSample = sample->GetComponent<engine::RectTransform>();
    credits->StartTextPosition = start->GetComponent<engine::RectTransform>();
    credits->EndTextPosition = end->GetComponent<engine::RectTransform>();
    credits->CreditsPanel = rows;
    credits->MusicArchiveUrl = GameSettings::Get().MusicArchiveUrl;
    return panel;
}

// A button on "Main" that switches to the panel, and the panel's close button (also the
// device back key) that switches back.
void PanelButtons(engine::Scene& scene, GameObject& main, GameObject& panel, const char* name,
                  const std::string& label, const engine::Vector2& position,
                  MenuPanelManager& panels) {
    engine::Animator* animator = panel.GetComponent<engine::Animator>();
    // The switch needs an animator as its argument, so a panel without one gets it here; an
    // existing animator is reused rather than doubled.
    if (animator == nullptr) {
        animator = AddPanelAnimator(panel);
    }
    for (const auto& [parent, button, text, at] :
         {std::tuple{&main, std::string(name), label, position},
          std::tuple{&panel, std::string("CloseButton"), std::string("返回"),
                     engine::Vector2(0.0f, -300.0f)}}) {
        engine::ui::Button* made =
            ui::Button(scene, button, parent, text, at, &panels, "SwitchPanel");
        // ui::Button is given SwitchPanel without an argument, and that takes the first listener
        // slot. The entry is dropped and bound again with the animator, so that a click names its
        // panel. Opener and closer both pass the animator of the panel, not that of "Main".
        made->onClick.RemovePersistentListener(0);
        made->onClick.AddPersistentListener(&panels, "SwitchPanel", animator);
        if (parent == &panel) {
            made->gameObject()->AddComponent<BackButton>();
        }
    }
}

// The level screen's buttons, in a row under the levels panel's title.
void BuildLevelScreen(engine::Scene& scene, GameObject& canvas) {
    GameObject* levels = Child(canvas, "Levels");
    GameObject* loading = Child(canvas, "Loading");
    auto* panels = canvas.GetComponent<MenuPanelManager>();
    // The checks come before anything is created, so a failure leaves no half-built row, and
    // BuildMenuWidgets goes on with its other widgets.
    if (levels == nullptr || loading == nullptr || panels == nullptr) {
        engine::Log::Error("Level screen: no Levels and Loading panels under the menu's manager");
        return;
    }
    GameObject* row = ui::Panel(scene, "Buttons", levels, {0.0f, 0.0f}, {700.0f, 200.0f});
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 60.0f;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Control and expansion are off so that the buttons keep the 160 by 160 size from their
    // template. Three of them take 3 * 160 + 2 * 60 = 600 of the row's 700 units.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* screen = row->AddComponent<LevelSelectManager>();
    screen->MenuPanelManager = panels;
    screen->LoadingPanel = loading->GetComponent<engine::Animator>();
    if (GameObject* button = engine::World::Current().GetTemplate(LevelButtonTemplate)) {
        screen->LevelButtonPrefab = button->GetComponent<LevelButtonController>();
    }
    screen->LevelsCount = LevelsCount;
}

} // namespace

// The controller gets direct pointers to its button, label and stars while they are built, so it
// depends on none of the child names.
void RegisterMenuWidgetTemplates(engine::World& world) {
    world.RegisterTemplate(LevelButtonTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 160.0f});
        root.AddComponent<engine::ui::Image>();
        auto* button = root.AddComponent<engine::ui::Button>();
        auto* level = root.AddComponent<LevelButtonController>();
        level->Button = button;
        button->onClick.AddPersistentListener(level, "SelectLevel");
        GameObject* label = TemplateChild(root, "Label", {0.0f, 20.0f}, {160.0f, 80.0f});
        auto* text = label->AddComponent<engine::ui::Text>();
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->SetColor(engine::Color(0.196f, 0.196f, 0.196f, 1.0f));
        // The label and the stars are drawn over the button but stay out of hit tests, which
        // leaves the touches to the root's image.
        text->SetRaycastTarget(false);
        level->LevelText = text;
        // The stars stand at x -45, 0 and 45, and being 36 wide they leave gaps of 9. The start
        // value centres three stars, so another LevelButtonStars needs another offset. Stars keeps
        // them from left to right, all hidden at first.
        for (int i = 0; i < LevelButtonStars; ++i) {
            GameObject* star =
                TemplateChild(root, "Star" + std::to_string(i + 1),
                              {-45.0f + 45.0f * static_cast<float>(i), -45.0f}, {36.0f, 36.0f});
            auto* image = star->AddComponent<engine::ui::Image>();
            image->SetColor(engine::Color(1.0f, 0.85f, 0.1f, 1.0f));
            image->SetRaycastTarget(false);
            star->SetActive(false);
            level->Stars.emplace_back(star);
        }
    });
}

void BuildMenuWidgets(engine::Scene& scene, GameObject& canvas) {
    // The menu's widgets take touches through it.
    if (GameObject::Find("EventSystem") == nullptr) {
        GameObject* events = GameObject::Create("EventSystem", scene);
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
    }
    BuildFollowUs(scene, canvas);
    GameObject* credits = BuildCredits(scene, canvas);
    BuildLevelScreen(scene, canvas);
    GameObject* main = Child(canvas, "Main");
    auto* panels = canvas.GetComponent<MenuPanelManager>();
    // The widgets above already exist at this point; returning here means just that no button
    // opens the credits or the settings.
    if (main == nullptr || panels == nullptr) {
        return;
    }
    PanelButtons(scene, *main, *credits, "CreditsButton", "制作人员", {380.0f, -240.0f}, *panels);
    // The settings panel is optional: without it "Main" simply gets no settings button.
    if (GameObject* settings = Child(canvas, "Settings")) {
        PanelButtons(scene, *main, *settings, "SettingsButton", "设置", {-380.0f, -240.0f},
                     *panels);
    }
}

} // namespace content::scenes
