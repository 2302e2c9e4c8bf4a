#include "content/scenes/MenuWidgets.h"

#include "content/GameSettings.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "game/hud/CreditsManager.h"
#include "game/hud/FollowUs.h"

#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;

void BuildFollowUs(engine::Scene& scene, GameObject& canvas) {
    engine::Transform* main = canvas.transform()->Find("Main");
    GameObject* parent = main != nullptr ? main->gameObject() : &canvas;
    GameObject* widget = ui::Panel(scene, "FollowUs", parent, {0.0f, -250.0f}, {700.0f, 160.0f});
    auto* follow = widget->AddComponent<FollowUs>();
    const auto& pages = GameSettings::Get().FollowUsPages;
    follow->VkPage = pages.size() > 0 ? pages[0] : std::string();
    follow->FBPage = pages.size() > 1 ? pages[1] : std::string();
    GameObject* label = ui::Panel(scene, "BonusText", widget, {0.0f, 50.0f}, {700.0f, 50.0f});
    follow->bonusText = label->AddComponent<engine::ui::Text>();
    ui::Button(scene, "Page1", widget, "VK", {-130.0f, -30.0f}, follow, "openVkPage");
    ui::Button(scene, "Page2", widget, "FB", {130.0f, -30.0f}, follow, "openFBPage");
}

void BuildCredits(engine::Scene& scene, GameObject& canvas) {
    GameObject* panel = ui::Panel(scene, "Credits", &canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    panel->SetActive(false); // opened from the menu
    GameObject* start = ui::Panel(scene, "Start", panel, {0.0f, -150.0f}, {10.0f, 10.0f});
    GameObject* end = ui::Panel(scene, "End", panel, {0.0f, 150.0f}, {10.0f, 10.0f});
    GameObject* rows = ui::Panel(scene, "Rows", panel, {0.0f, 0.0f}, {1280.0f, 720.0f});
    GameObject* sample = ui::Panel(scene, "CreditsRow", panel, {0.0f, -150.0f}, {900.0f, 40.0f});
    auto* sampleText = sample->AddComponent<engine::ui::Text>();
    sampleText->alignment = engine::TextAnchor::MiddleCenter;
    sample->SetActive(false);

    auto* credits = panel->AddComponent<CreditsManager>();
    credits->CreditsLines = {
        "机器人城市",      " ", "Game design",   "Robot City team", " ", "Programming",
        "Robot City team", " ", "Art and sound", "Robot City team"};
    credits->ScrollSpeed = 2.0f;
    credits->TextSample = sample->GetComponent<engine::RectTransform>();
    credits->StartTextPosition = start->GetComponent<engine::RectTransform>();
    credits->EndTextPosition = end->GetComponent<engine::RectTransform>();
    credits->CreditsPanel = rows;
    credits->MusicArchiveUrl = GameSettings::Get().MusicArchiveUrl;
}

} // namespace

void BuildMenuWidgets(engine::Scene& scene, GameObject& canvas) {
    // The menu's widgets take touches through it.
    if (GameObject::Find("EventSystem") == nullptr) {
        GameObject* events = GameObject::Create("EventSystem", scene);
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
    }
    BuildFollowUs(scene, canvas);
    BuildCredits(scene, canvas);
}

} // namespace content::scenes
