/*
 * Sets up the analytics objects: a hub with the manager, its adapters and the table of UI events,
 * a controller with its reporting thresholds, and a frame-rate text. The three builders don't
 * depend on each other, and each fills public fields that the components read later.
 */
#include "content/scenes/Analytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/AnalyticsController.h"
#include "game/services/AnalyticsEventHelper.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirebaseAnalyticsAdapter.h"
#include "game/services/VessardAnalyticsAdapter.h"
#include "game/ui/FPSCounter.h"

#include <string>

namespace content::scenes {

namespace {

// The label's enum name serves as both `Name` and `Value`, so renaming an enum entry also changes
// what is reported. `valueName` tells the screen, "Menu" or "Game".
AnalyticsEvent UiEvent(EventsLabels label, const char* valueName) {
    AnalyticsEvent event;
    event.Name = std::string(engine::EnumName(label));
    event.ActionType = AnalyticEventActionType::UN;
    event.EventLabel = label;
    event.ValueName = valueName;
    event.Value = event.Name;
    return event;
}

} // namespace

void BuildAnalyticsHub(engine::Scene& scene) {
    // A second one (the menu loaded again) removes its object in its creation.
    engine::GameObject* hub = engine::GameObject::Create(AnalyticsHubObject, scene);
    // Woken once filled: the helper takes its table in its creation.
    hub->SetActive(false);
    hub->AddComponent<AnalyticsManager>();
    hub->AddComponent<VessardAnalyticsAdapter>();
    hub->AddComponent<FirebaseAnalyticsAdapter>();
    auto* events = hub->AddComponent<AnalyticsEventHelper>();
    events->Events = {
        UiEvent(EventsLabels::Settings, "Menu"),    UiEvent(EventsLabels::Shop, "Game"),
        UiEvent(EventsLabels::Quests, "Game"),      UiEvent(EventsLabels::Upgrades, "Game"),
        UiEvent(EventsLabels::Achievments, "Game"), UiEvent(EventsLabels::BackToGame, "Game"),
        UiEvent(EventsLabels::ExitToMenu, "Game"),
    };
    hub->SetActive(true);
}

void AddAnalyticsController(engine::GameObject& managers) {
    auto* controller = managers.AddComponent<AnalyticsController>();
    // All these lists rise from the smallest value to the largest, and new entries should keep
    // that order.
    controller->ReceivedMoneyEventsValues = {1000, 10000, 100000, 1000000};
    controller->SpentMoneyEventsValues = {1000, 10000, 100000, 1000000};
    controller->TimeInGameEventsValues = {5, 15, 30, 60, 120, 300};
    controller->NormalFPSRanges = {0, 10, 20, 30, 45, 60};
    controller->SpikeFPSRanges = {0, 5, 10, 20, 30};
    controller->SpikePercentageRanges = {0, 10, 25, 50, 100};
}

void BuildFpsDisplay(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("FPS", scene);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.transform(), false);
    // Anchors and pivot share the parent's lower left corner, so the position is a plain offset
    // and the size an absolute one: the text covers x from 10 to 170 and y from 10 to 40.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({10.0f, 10.0f});
    rect->SetSizeDelta({160.0f, 30.0f});
    auto* text = object->AddComponent<engine::ui::Text>();
    // The text lets clicks through to whatever lies beneath it.
    text->SetRaycastTarget(false);
    object->AddComponent<FPSCounter>()->Text = text;
}

} // namespace content::scenes
