#include "content/scenes/Quests.h"

#include "content/Layers.h"
#include "content/scenes/Achievements.h"
#include "content/scenes/Audio.h"
#include "content/scenes/CityMap.h"
#include "content/scenes/Cutscenes.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PickUps.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/CharacterSource.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/MarkMiniMapConfig.h"
#include "game/core/PointSoundManager.h"
#include "game/missions/BossRespawner.h"
#include "game/missions/DirectionArrow.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/QwestArrowToggle.h"
#include "game/quests/QwestBossPoint.h"
#include "game/quests/QwestCompleteLineContent.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestPanelManager.h"
#include "game/quests/QwestPoint.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/quests/QwestUIRecord.h"
#include "game/quests/QwestVehiclePoint.h"
#include "game/quests/TaskPanel.h"
#include "game/quests/TaskPanelManager.h"
#include "game/ui/MenuPanelManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;
namespace Q = Game::GlobalComponent::Qwest;

// A trigger sphere on "Ignore Raycast", so that no shot, ground ray or camera cast stops at
// it; the player's sensor is on that layer too and meets it.
template <class Trigger>
void TriggerTemplate(engine::World& world, const char* name, float radius) {
    world.RegisterTemplate(name, [radius](GameObject& root) {
        root.SetLayer(layers::IgnoreRaycast);
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        root.AddComponent<Trigger>();
    });
}

GameObject* Stretch(GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return object;
}

engine::ui::Text* TextOn(GameObject* object, engine::TextAnchor alignment) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->alignment = alignment;
    text->SetRaycastTarget(false);
    return text;
}

// The hub's quest text, templates and start marks, the countdown beside it, and the sound
// of a failed quest.
void Hub(engine::Scene& scene, GameObject& managers, GameObject* main) {
    auto* hub = managers.GetComponent<GameEventManager>();
    if (hub == nullptr) {
        engine::Log::Error("Quests: no hub on Managers");
        return;
    }
    engine::World& world = engine::World::Current();
    hub->SerializedQwests = engine::Resources::LoadText(QuestsAsset);
    hub->QwestStartPrefab = world.GetTemplate(QuestStartTemplate)->GetComponent<Q::QwestStart>();
    hub->QwestPointPrefab = world.GetTemplate(QuestPointTemplate)->GetComponent<Q::QwestPoint>();
    hub->QwestVehiclePointPrefab =
        world.GetTemplate(QuestVehiclePointTemplate)->GetComponent<Q::QwestVehiclePoint>();
    hub->QwestBossPointPrefab =
        world.GetTemplate(QuestBossPointTemplate)->GetComponent<QwestBossPoint>();
    // The collect quests' items: the one quest item template.
    if (GameObject* item = world.GetTemplate(QuestPickupTemplate)) {
        hub->questPickUps.push_back(item->GetComponent<QuestPickUp>());
    }
    // One start mark per quest that shows one (its MMMarkId is the child index), and the
    // mark that follows the marked quest's target, each drawn on the mini-map in its style.
    const auto startStyle = engine::Resources::Load<MarkMiniMapConfig>(QuestStartMarkStyle);
    GameObject* marks = GameObject::Create("QuestStartMarks", scene);
    marks->transform()->SetParent(managers.transform(), false);
    for (int i = 0; i < QuestStartMarkCount; ++i) {
        GameObject* mark = GameObject::Create("QuestStartMark" + std::to_string(i), scene);
        mark->transform()->SetParent(marks->transform(), false);
        mark->SetActive(false);
        auto* drawn = mark->AddComponent<MarkForMiniMap>();
        if (startStyle) {
            drawn->Setup(*startStyle);
        }
    }
    hub->MapMarksListTransform = marks->transform();
    GameObject* target = GameObject::Create("QuestTargetMark", scene);
    target->transform()->SetParent(managers.transform(), false);
    auto* drawn = target->AddComponent<MarkForMiniMap>();
    if (const auto style = engine::Resources::Load<MarkMiniMapConfig>(QuestMarkStyle)) {
        drawn->Setup(*style);
    }
    hub->MMMark = target;

    auto* timer = managers.AddComponent<Q::QwestTimerManager>();
    GameObject* clock =
        content::ui::Panel(scene, "QuestTimer", main, {0.0f, 300.0f}, {200.0f, 60.0f});
    timer->TimerText = TextOn(clock, engine::TextAnchor::MiddleCenter);
    timer->TimerText->fontSize = 36;
    clock->SetActive(false);

    if (auto* sounds = managers.GetComponent<PointSoundManager>()) {
        PointSoundManager::AudioClipConfig failed;
        failed.name = "QwestFailed";
        failed.clip = audio::Clip("QwestFailed1");
        sounds->AudioClips.push_back(failed);
    }
}

// The short task text at the top left of the HUD, hidden until a task shows one.
void TaskText(engine::Scene& scene, GameObject* main) {
    GameObject* node =
        content::ui::Panel(scene, "TaskPanel", main, {-700.0f, 300.0f}, {400.0f, 80.0f});
    auto* manager = node->AddComponent<Q::TaskPanelManager>();
    GameObject* panel = Stretch(content::ui::Panel(scene, "Panel", node, {}, {}));
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    GameObject* text = Stretch(content::ui::Panel(scene, "Text", panel, {}, {}));
    auto* view = panel->AddComponent<Q::TaskPanel>();
    view->taskText = TextOn(text, engine::TextAnchor::MiddleLeft);
    manager->taskPanel = view;
    panel->SetActive(false);
}

// The reward panel over the HUD: a header, the lines' container, the close button and the
// fade.
void RewardPanel(engine::Scene& scene, GameObject* game) {
    GameObject* node = Stretch(content::ui::Panel(scene, "QuestComplete", game, {}, {}));
    auto* complete = node->AddComponent<Q::QwestCompletePanel>();
    GameObject* panel = content::ui::Panel(scene, "Panel", node, {}, {600.0f, 500.0f});
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.2f, 0.9f));
    complete->CanvasGroup = panel->AddComponent<engine::CanvasGroup>();
    // The close button's "Close" fades the group out in 0.3 s while time stands still.
    auto* fade = panel->AddComponent<engine::Animator>();
    fade->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    if (const engine::TextAsset* asset = engine::Resources::LoadText(QuestCompleteAnimator)) {
        fade->SetRuntimeAnimatorController(engine::AnimatorControllerLoader::FromJson(asset->text));
    } else {
        engine::Log::Error(std::string("Quests: no text asset ") + QuestCompleteAnimator);
    }
    complete->MissionCompletePanel = panel->GetComponent<engine::RectTransform>();
    GameObject* header =
        content::ui::Panel(scene, "Header", panel, {0.0f, 200.0f}, {560.0f, 60.0f});
    complete->HeaderText = TextOn(header, engine::TextAnchor::MiddleCenter);
    complete->HeaderText->fontSize = 40;
    GameObject* content =
        content::ui::Panel(scene, "Content", panel, {0.0f, 0.0f}, {560.0f, 300.0f});
    complete->ContentContainer = content->transform();
    engine::World& world = engine::World::Current();
    complete->LineWithTextSample =
        world.GetTemplate(QuestTextLineTemplate)->GetComponent<Q::QwestCompleteLineContent>();
    complete->LineWithImageSample =
        world.GetTemplate(QuestImageLineTemplate)->GetComponent<Q::QwestCompleteLineContent>();
    content::ui::Button(scene, "Close", panel, "确定", {0.0f, -200.0f}, complete, "HideQwestInfo");
    panel->SetActive(false);
}

// The dialog panel: the speaker, the line and the continue button; the HUD's panel switcher
// opens it in place of the HUD while a dialog shows.
void DialogPanel(engine::Scene& scene, GameObject* game, GameObject& managers) {
    auto* dialogs = managers.AddComponent<Game::DialogSystem::DialogManager>();
    GameObject* panel = Stretch(content::ui::Panel(scene, "DialogPanel", game, {}, {}));
    panel->AddComponent<engine::Animator>();
    GameObject* box = content::ui::Panel(scene, "Box", panel, {0.0f, -300.0f}, {1400.0f, 300.0f});
    box->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    GameObject* actor = content::ui::Panel(scene, "Actor", box, {-500.0f, 110.0f}, {360.0f, 50.0f});
    dialogs->ActorText = TextOn(actor, engine::TextAnchor::MiddleLeft);
    GameObject* line = content::ui::Panel(scene, "Line", box, {0.0f, 0.0f}, {1300.0f, 160.0f});
    dialogs->DialogText = TextOn(line, engine::TextAnchor::UpperLeft);
    content::ui::Button(scene, "Continue", panel, "继续", {600.0f, -400.0f}, dialogs, "Continue");
    dialogs->DialogPanel = panel;
    dialogs->MenuManager = game->GetComponent<MenuPanelManager>();
    panel->SetActive(false);
}

} // namespace

void RegisterQuestTemplates(engine::World& world) {
    // Radius 1 m: the scale R + 1 the hub and the reach task give makes it R + 1 m.
    RegisterAchievementTemplates(world);
    RegisterCutsceneTemplates(world);
    TriggerTemplate<Q::QwestStart>(world, QuestStartTemplate, 1.0f);
    TriggerTemplate<Q::QwestPoint>(world, QuestPointTemplate, 1.0f);
    // The tasks set these radii (2 m by default, a boss arena about 30 m).
    TriggerTemplate<Q::QwestVehiclePoint>(world, QuestVehiclePointTemplate, 2.0f);
    TriggerTemplate<QwestBossPoint>(world, QuestBossPointTemplate, 2.0f);
    world.RegisterTemplate(QuestTextLineTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({560.0f, 50.0f});
        auto* line = root.AddComponent<Q::QwestCompleteLineContent>();
        line->TextSample = TextOn(&root, engine::TextAnchor::MiddleCenter);
    });
    world.RegisterTemplate(QuestImageLineTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({96.0f, 96.0f});
        auto* line = root.AddComponent<Q::QwestCompleteLineContent>();
        line->ImageSample = root.AddComponent<engine::ui::Image>();
        line->ImageSample->SetRaycastTarget(false);
    });
}

namespace {

// The floating arrow over the player toward the marked quest's target: a long thin yellow
// block along its forward, hidden until a quest has a target.
void QuestArrow(engine::Scene& scene) {
    GameObject* root = GameObject::Create(QuestArrowObject, scene);
    root->SetLayer(layers::IgnoreRaycast);
    auto* arrow = root->AddComponent<Q::DirectionArrow>();
    arrow->Shift = {0.0f, 1.5f, 0.0f};
    GameObject* model = GameObject::Create("Model", scene);
    model->SetLayer(layers::IgnoreRaycast);
    model->transform()->SetParent(root->transform(), false);
    model->transform()->SetLocalScale({0.15f, 0.15f, 0.6f});
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetColor(engine::Color(1.0f, 0.85f, 0.1f, 1.0f));
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    model->SetActive(false);
    arrow->Model = model;
}

// The arena's boss spot: its respawner is off until the boss task finds and enables it; the
// humanoid boss comes out a little up the street from the arena's point, with the HUD's bar.
void BossSpot(engine::Scene& scene, GameObject* main) {
    GameObject* spot = GameObject::Create(QuestBossRespawnerObject, scene);
    spot->transform()->SetPosition({-40.0f, 0.0f, 52.0f});
    GameObject::Create("Placeholder", scene)->transform()->SetParent(spot->transform(), false);
    auto* respawner = spot->AddComponent<Game::GlobalComponent::BossRespawner>();
    respawner->SetEnabled(false);
    respawner->ObjectPrefab = engine::World::Current().GetTemplate(HumanoidBossNpcTemplate);
    respawner->RespawnTime = 60.0f;
    if (engine::Transform* bar = main->transform()->Find("BossHpBar")) {
        respawner->BossHPBar = bar->gameObject();
    }
}

// The pause menu's quest list in its free bottom-left corner: record 0 says no quest is
// active, the others each show one (the line selects it, its "X" cancels it); and the arrow
// setting beside the resume button, showing the stored value.
void PauseQuests(engine::Scene& scene, GameObject* game) {
    engine::Transform* found = game->transform()->Find("PausePanel/PauseMenu");
    if (found == nullptr) {
        engine::Log::Error("Quests: no pause menu");
        return;
    }
    GameObject* menu = found->gameObject();
    GameObject* list =
        content::ui::Panel(scene, "QuestList", menu, {-470.0f, -180.0f}, {320.0f, 360.0f});
    auto* panel = list->AddComponent<Q::QwestPanelManager>();
    panel->markSprite = content::ui::SolidSprite(engine::Color(0.95f, 0.8f, 0.2f, 1.0f));
    panel->defaultSprite = content::ui::SolidSprite(engine::Color(0.3f, 0.3f, 0.35f, 1.0f));
    for (int i = 0; i < QuestListRecords; ++i) {
        const engine::Vector2 at(0.0f, 160.0f - 40.0f * static_cast<float>(i));
        GameObject* line =
            content::ui::Panel(scene, "Record" + std::to_string(i), list, at, {320.0f, 36.0f});
        line->AddComponent<engine::ui::Image>()->SetSprite(panel->defaultSprite);
        auto* record = line->AddComponent<Q::QwestUIRecord>();
        // The status text first: the list writes the first text it finds.
        GameObject* status =
            content::ui::Panel(scene, "Text", line, {-20.0f, 0.0f}, {270.0f, 36.0f});
        TextOn(status, engine::TextAnchor::MiddleLeft)->fontSize = 18;
        if (i == 0) {
            status->GetComponent<engine::ui::Text>()->SetText("没有任务");
        } else {
            line->AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(record,
                                                                                    "RecordClick");
            engine::ui::Button* cancel = content::ui::Button(scene, "Cancel", line, "X",
                                                             {142.0f, 0.0f}, record, "CancelQwest");
            cancel->GetComponent<engine::RectTransform>()->SetSizeDelta({36.0f, 36.0f});
        }
        panel->Records.emplace_back(record);
    }

    GameObject* box =
        content::ui::Panel(scene, "QuestArrowToggle", menu, {-470.0f, 300.0f}, {200.0f, 60.0f});
    auto* image = box->AddComponent<engine::ui::Image>();
    auto* toggle = box->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(image);
    toggle->SetIsOnWithoutNotify(QwestProfile::QwestArrow());
    auto* setting = box->AddComponent<Q::QwestArrowToggle>();
    toggle->onValueChanged.AddPersistentListener(setting, "Toggle");
    content::ui::Label(scene, box, "任务箭头");
}

} // namespace

void BuildQuests(engine::Scene& scene, GameObject& managers, GameObject& player) {
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    if (game == nullptr || main == nullptr) {
        engine::Log::Error("Quests: no HUD");
        return;
    }
    // The vehicle and boss points know the player by this marker on his body's collider.
    player.AddComponent<Game::Character::CharacterSource>();
    Hub(scene, managers, main);
    TaskText(scene, main);
    RewardPanel(scene, game);
    DialogPanel(scene, game, managers);
    QuestArrow(scene);
    BossSpot(scene, main);
    PauseQuests(scene, game);
    BuildAchievements(scene, managers);
    BuildCutscenePanel(scene);
}

} // namespace content::scenes
