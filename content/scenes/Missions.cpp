/*
 * Sets up a boss mission and its windows. RegisterMissions hands the engine builders for the arena
 * scene, the trigger and map-mark templates and the mission data; BuildMissions then assembles the
 * running part on the game screen. There the MissionManager holds five event channels, and a
 * listener object passes each of them to a handler of the window controller, while the window
 * buttons call that controller directly. Manager and controller also share one
 * MissionManagerVariables object. Data and templates are fetched by name, so registration must
 * come before the build, and the HUD canvas must already exist.
 */
#include "content/scenes/Missions.h"

#include "content/Layers.h"
#include "content/scenes/BossTemplates.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossManager.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameEvent.h"
#include "game/core/GameEventListener.h"
#include "game/missions/BossView.h"
#include "game/missions/DefeatMissionView.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionManagerVariables.h"
#include "game/missions/MissionViewController.h"
#include "game/missions/RewardView.h"
#include "game/missions/SimpleReward.h"
#include "game/missions/StartMissionView.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/TriggerPoint.h"

#include <functional>
#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace M = Game::Mission;
namespace MUI = Game::Mission::UI;

// The level shares the city's coordinates: its arena lies 1 km east of the city.
const Vector3 ArenaCentre(1000.0f, 0.0f, 0.0f);
// A free corner of the city, away from the start, the quests and the lake.
const Vector3 Mission1Start(-70.0f, 0.0f, -70.0f);

void BuildMission1Level(engine::Scene& scene) {
    GameObject* ground = GameObject::Create("ArenaGround", scene);
    ground->SetLayer(layers::Terrain);
    // A unit cube scaled to a height of 1 has its top half a unit above its centre. Placing the
    // centre at y -0.5 puts the walkable surface at y 0, the height that the mission's positions
    // use.
    ground->transform()->SetPosition(ArenaCentre + Vector3(0.0f, -0.5f, 0.0f));
    // The floor reaches 40 units from the centre each way: x 960 to 1040, z -40 to 40. The arrival
    // point, the boss and the level points of Mission1 all have to stay inside it.
    ground->transform()->SetLocalScale({80.0f, 1.0f, 80.0f});
    ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    ground->AddComponent<engine::MeshRenderer>();
    ground->AddComponent<engine::BoxCollider>();
    GameObject* light = GameObject::Create("ArenaLight", scene);
    light->transform()->SetPosition(ArenaCentre + Vector3(0.0f, 20.0f, 0.0f));
    light->AddComponent<engine::Light>()->SetType(engine::LightType::Point);
}

// The title is display text and the amount is the number to be paid out. Nothing ties them
// together, so a change to one has to be made in the other as well.
std::shared_ptr<M::SimpleReward> Reward(PlayerInfoType type, int amount, const char* title,
                                        const engine::Color& color) {
    auto reward = std::make_shared<M::SimpleReward>(title);
    reward->rewardType = type;
    reward->amount = amount;
    reward->title = title;
    reward->icon = ui::SolidSprite(color);
    return reward;
}

// Looks up the boss template and the rewards at the moment it runs, so both have to be registered
// before the mission is first loaded.
std::shared_ptr<M::SimpleMission> Mission1() {
    auto mission = std::make_shared<M::SimpleMission>("Mission1");
    mission->missionId = "Mission1";
    mission->title = "Giant robot";
    mission->definition = "巨型机器人在城外的竞技场等你。";
    mission->objective = "击败巨型机器人";
    mission->icon = ui::SolidSprite(engine::Color(0.9f, 0.3f, 0.1f, 1.0f));
    // The same constant names the scene in RegisterMissions, which keeps the mission and its level
    // together.
    mission->sceneName = Mission1Level;
    mission->startPosition.position = Mission1Start;
    // The player arrives at (1000, 0, -25) and the boss stands at (1000, 0, 15), 40 units ahead.
    // The half turn about y makes the boss look down the z axis towards the player.
    mission->teleportPosition.position = ArenaCentre + Vector3(0.0f, 0.0f, -25.0f);
    // The way out is (-66, 0, -66), about 5.7 units from the start position. That is beyond the
    // start trigger's radius of 2, so a returning player does not land inside it.
    mission->exitPosition.position = Mission1Start + Vector3(4.0f, 0.0f, 4.0f);
    mission->bossSpawnPosition.position = ArenaCentre + Vector3(0.0f, 0.0f, 15.0f);
    mission->bossSpawnPosition.rotation = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    if (GameObject* boss = engine::World::Current().GetTemplate(Mission1BossTemplate)) {
        // bossObject names the BossManager on the template itself, not on a live boss.
        mission->bossObject = boss->GetComponent<M::Boss::BossManager>();
    }
    // The corners go round a square of 30 units in order, so neighbours in the list are neighbours
    // on the ground. The first becomes (985, 0, -15) in the world, and the boss starts halfway
    // along the side between the last two.
    for (const Vector3& corner :
         {Vector3(-15, 0, -15), Vector3(15, 0, -15), Vector3(15, 0, 15), Vector3(-15, 0, 15)}) {
        mission->m_LevelPoints.push_back({ArenaCentre + corner});
    }
    // LoadData returns a general data pointer, and the cast gives an empty one for anything that
    // is not a MissionReward. The list takes the result as it is, so these names must match the
    // rewards registered in RegisterMissions.
    mission->m_RewardList.push_back(std::dynamic_pointer_cast<M::MissionReward>(
        engine::Resources::LoadData("Missions/Rewards/Money1000")));
    mission->m_RewardList.push_back(std::dynamic_pointer_cast<M::MissionReward>(
        engine::Resources::LoadData("Missions/Rewards/Gems5")));
    return mission;
}

// The text starts out empty, for a view or the caller to fill. Like ImageAt below, it turns
// raycasts off so that decoration does not catch touches.
engine::ui::Text* TextAt(engine::Scene& scene, const char* name, GameObject* parent,
                         const engine::Vector2& at, const engine::Vector2& size) {
    auto* text = ui::Panel(scene, name, parent, at, size)->AddComponent<engine::ui::Text>();
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Image* ImageAt(engine::Scene& scene, const char* name, GameObject* parent,
                           const engine::Vector2& at, const engine::Vector2& size) {
    auto* image = ui::Panel(scene, name, parent, at, size)->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    return image;
}

// A listener on the channel that runs the response; the listener keeps the channel alive.
void Listen(engine::Scene& scene, GameObject* owner, const char* name,
            const std::shared_ptr<GameEvent>& channel, std::function<void()> response) {
    GameObject* node = GameObject::Create(name, scene);
    node->transform()->SetParent(owner->transform(), false);
    auto* listener = node->AddComponent<GameEventListener>();
    listener->Event = channel.get();
    // Event is a raw pointer, so the ownership lies in the captured shared_ptr, which the body
    // never uses. Dropping that capture as needless would leave Event dangling once nobody else
    // holds the channel.
    listener->Response.Add([channel, response = std::move(response)] { response(); });
}

// The start window (icon, texts, rewards, confirm and reject), the wait, defeat and complete
// panels and the boss bar.
MUI::MissionViewController* Windows(engine::Scene& scene, GameObject* game) {
    // One controller serves all the windows: each block below builds a panel, fills its view's
    // fields and then hands the view or panel to the controller.
    GameObject* root = content::ui::Stretched(scene, "Mission", game);
    auto* views = root->AddComponent<MUI::MissionViewController>();

    GameObject* start = ui::Panel(scene, "StartWindow", root, {}, {700.0f, 520.0f});
    start->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.15f, 0.9f));
    auto* startView = start->AddComponent<MUI::StartMissionView>();
    startView->m_Icon = ImageAt(scene, "Icon", start, {-260.0f, 180.0f}, {120.0f, 120.0f});
    startView->m_Title = TextAt(scene, "Title", start, {60.0f, 200.0f}, {480.0f, 60.0f});
    startView->m_Definition = TextAt(scene, "Definition", start, {60.0f, 120.0f}, {480.0f, 100.0f});
    startView->m_Objective = TextAt(scene, "Objective", start, {0.0f, 30.0f}, {600.0f, 60.0f});
    GameObject* rewards = ui::Panel(scene, "Rewards", start, {0.0f, -80.0f}, {600.0f, 120.0f});
    startView->m_RewardHolder = rewards->transform();
    // The reward line is an inactive pattern for the controller. It lies next to the "Rewards"
    // holder and not inside it, so the holder starts out empty.
    GameObject* line = ui::Panel(scene, "RewardLine", start, {0.0f, -80.0f}, {280.0f, 50.0f});
    auto* sample = line->AddComponent<MUI::RewardView>();
    sample->m_Icon = ImageAt(scene, "Icon", line, {-110.0f, 0.0f}, {48.0f, 48.0f});
    sample->m_Title = TextAt(scene, "Title", line, {30.0f, 0.0f}, {220.0f, 48.0f});
    line->SetActive(false);
    views->m_RewardViewObject = sample;
    // Clicks go to the controller by method name, given as text, so a rename in
    // MissionViewController has to be repeated here.
    ui::Button(scene, "Confirm", start, "开始", {-150.0f, -210.0f}, views, "Confirm");
    ui::Button(scene, "Reject", start, "取消", {150.0f, -210.0f}, views, "Reject");
    views->m_StartMissionView = startView;

    GameObject* wait = ui::Panel(scene, "WaitPanel", root, {}, {400.0f, 120.0f});
    TextAt(scene, "Text", wait, {}, {400.0f, 120.0f})->SetText("传送中……");
    views->m_WaitPanel = wait;

    GameObject* defeat = ui::Panel(scene, "DefeatWindow", root, {}, {700.0f, 420.0f});
    defeat->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.2f, 0.05f, 0.05f, 0.9f));
    auto* defeatView = defeat->AddComponent<MUI::DefeatMissionView>();
    defeatView->m_Icon = ImageAt(scene, "Icon", defeat, {-260.0f, 130.0f}, {120.0f, 120.0f});
    defeatView->m_Title = TextAt(scene, "Title", defeat, {60.0f, 150.0f}, {480.0f, 60.0f});
    defeatView->m_Definition =
        TextAt(scene, "Definition", defeat, {60.0f, 70.0f}, {480.0f, 100.0f});
    defeatView->m_Objective = TextAt(scene, "Objective", defeat, {0.0f, -20.0f}, {600.0f, 60.0f});
    // The defeat window shares its controller with the start window, so its buttons need method
    // names of their own rather than Confirm and Reject.
    ui::Button(scene, "Restart", defeat, "再试一次", {-150.0f, -160.0f}, views,
               "ConfirmRestartMission");
    ui::Button(scene, "Close", defeat, "关闭", {150.0f, -160.0f}, views, "RejectRestartMission");
    views->m_DefeatMissionView = defeatView;

    GameObject* complete =
        ui::Panel(scene, "CompletePanel", root, {0.0f, 250.0f}, {500.0f, 100.0f});
    TextAt(scene, "Text", complete, {}, {500.0f, 100.0f})->SetText("任务完成！");
    views->m_CompletePanel = complete;

    GameObject* bar = ui::Panel(scene, "BossBar", root, {0.0f, 470.0f}, {600.0f, 70.0f});
    auto* bossView = bar->AddComponent<MUI::BossView>();
    // Everything drawn hangs under "Holder" while BossView sits on the bar above it. The view can
    // thus move or hide the pictures without touching its own object.
    GameObject* holder = ui::Panel(scene, "Holder", bar, {}, {600.0f, 70.0f});
    bossView->m_Holder = holder->transform();
    bossView->m_Icon = ImageAt(scene, "Icon", holder, {-270.0f, 0.0f}, {60.0f, 60.0f});
    bossView->m_Title = TextAt(scene, "Title", holder, {40.0f, 20.0f}, {500.0f, 30.0f});
    GameObject* health = ui::Panel(scene, "Health", holder, {40.0f, -15.0f}, {500.0f, 24.0f});
    health->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    auto* slider = health->AddComponent<engine::ui::Slider>();
    // The slider is a display here: it takes no input, and its background ignores touches.
    slider->SetInteractable(false);
    GameObject* fill = content::ui::Stretched(scene, "Fill", health);
    fill->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.9f, 0.1f, 0.1f, 1.0f));
    // The slider shows its value by resizing this rectangle within "Health", which is why the fill
    // starts out stretched over the whole bar.
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    bossView->m_Slider = slider;
    // Both shake curves begin and end at 0, so the bar comes back to where it was. Over one unit
    // of time x goes to 6, across to -6 and back, while y rises to 3 at the middle and returns.
    bossView->m_ShakeX =
        engine::AnimationCurve({{0.0f, 0.0f}, {0.25f, 6.0f}, {0.75f, -6.0f}, {1.0f, 0.0f}});
    bossView->m_ShakeY = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}});
    views->m_BossHpBar = bossView;

    // The panels are hidden at the end, once they are fully wired. The root stays active, so the
    // controller and the listeners that BuildMissions adds below it keep working while no window
    // shows.
    for (GameObject* panel : {start, wait, defeat, complete, bar}) {
        panel->SetActive(false);
    }
    return views;
}

} // namespace

void RegisterMissions(engine::World& world) {
    // This lets a profile reset clear the completed trainings as well, at its own stage of the
    // reset.
    BaseProfile::SetResetStep(BaseProfile::ResetStage::CompletedTrainings, [] {
        Game::GlobalComponent::Training::TrainingManager::ClearCompletedTrainingsInfo();
    });
    world.RegisterScene(Mission1Level, BuildMission1Level);
    world.RegisterTemplate(MissionStartTriggerTemplate, [](GameObject& root) {
        // The sphere is invisible, so rays have to pass it; as a trigger it reports who enters
        // without blocking the way.
        root.SetLayer(layers::IgnoreRaycast);
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(2.0f);
        root.AddComponent<M::TriggerPoint>()->m_Once = true;
    });
    world.RegisterTemplate(MissionMarkTemplate, [](GameObject& root) {
        auto* mark = root.AddComponent<MarkForMiniMap>();
        // The mark uses the same colour as the icon in Mission1, so the map and the window agree.
        // Change the two together.
        mark->IconImage = ui::SolidSprite(engine::Color(0.9f, 0.3f, 0.1f, 1.0f));
    });
    engine::Resources::AddData("Missions/Rewards/Money1000", [] {
        return Reward(PlayerInfoType::Money, 1000, "1000 代币", engine::Color(1, 0.85f, 0.2f, 1));
    });
    engine::Resources::AddData("Missions/Rewards/Gems5", [] {
        return Reward(PlayerInfoType::Gems, 5, "5 宝石", engine::Color(0.3f, 0.8f, 1, 1));
    });
    // Mission1 is wrapped in a builder so that its lookups of the boss and the rewards wait until
    // that builder is called.
    engine::Resources::AddData(Mission1Asset, [] { return Mission1(); });
    engine::Resources::AddData(MissionListAsset, [] {
        auto list = std::make_shared<M::MissionList>("List");
        // The list takes its missions by asset name. A further mission needs its own AddData and
        // another Add here.
        list->Add(engine::Resources::Load<M::MissionConfigBase>(Mission1Asset));
        return list;
    });
    engine::Resources::AddData(MissionVariablesAsset, [] {
        return std::make_shared<M::MissionManagerVariables>("Variables");
    });
}

void BuildMissions(engine::Scene& scene, GameObject& managers, GameObject& player) {
    // The HUD is checked before anything is added, so a failure leaves the managers object
    // unchanged.
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    if (game == nullptr) {
        engine::Log::Error("Missions: no HUD");
        return;
    }
    engine::World& world = engine::World::Current();
    // The variables are loaded once and the same pointer goes to the manager and to the windows,
    // so what one writes there the other reads.
    auto variables = engine::Resources::Load<M::MissionManagerVariables>(MissionVariablesAsset);
    auto* missions = managers.AddComponent<M::MissionManager>();
    missions->m_MissionsConfigs = engine::Resources::Load<M::MissionList>(MissionListAsset);
    missions->m_Variables = variables;
    missions->m_TriggerPointObject = world.GetTemplate(MissionStartTriggerTemplate);
    missions->m_MarkObject = world.GetTemplate(MissionMarkTemplate);
    missions->m_TriggerHolder = GameObject::Create("MissionTriggers", scene)->transform();
    missions->m_MarkHolder = GameObject::Create("MissionMarks", scene)->transform();
    missions->m_PlayerPosition = player.transform();
    GameObject* platform = GameObject::Create("MissionTeleportPlatform", scene);
    // The platform is an empty, inactive object; the manager receives just its transform.
    platform->SetActive(false);
    missions->m_TeleportPlatform = platform->transform();

    MUI::MissionViewController* views = Windows(scene, game);
    views->m_Manager = variables;
    views->m_MissionList = missions->m_MissionsConfigs;
    // The channels are new for each build and are owned jointly by the manager and the listeners,
    // so no listener of an earlier screen is attached to them.
    const auto channel = [](const char* name) { return std::make_shared<GameEvent>(name); };
    missions->OnMissionSelected = channel("OnMissionSelected");
    missions->OnMissionComplete = channel("OnMissionComplete");
    missions->OnMissionDefeate = channel("OnMissionDefeate");
    missions->OnMissionStarted = channel("OnMissionStarted");
    missions->OnMissionEnded = channel("OnMissionEnded");
    const engine::Ptr<MUI::MissionViewController> view(views);
    // Turns a handler of the controller into a plain callback. The pointer is looked up again at
    // each call, so an event that comes when the controller is gone does nothing.
    const auto call = [view](void (MUI::MissionViewController::*handler)()) {
        return [view, handler] {
            if (MUI::MissionViewController* shown = view.get()) {
                (shown->*handler)();
            }
        };
    };
    GameObject* root = views->gameObject();
    // The listeners come after both sides exist: each needs a channel from the manager and a
    // handler of the controller.
    Listen(scene, root, "SelectedListener", missions->OnMissionSelected,
           call(&MUI::MissionViewController::MissionSelectedHandler));
    Listen(scene, root, "CompleteListener", missions->OnMissionComplete,
           call(&MUI::MissionViewController::MissionCompleteHandler));
    Listen(scene, root, "DefeatListener", missions->OnMissionDefeate,
           call(&MUI::MissionViewController::MissionDefeatHandler));
    Listen(scene, root, "StartedListener", missions->OnMissionStarted,
           call(&MUI::MissionViewController::MissionStartHandler));
    Listen(scene, root, "EndedListener", missions->OnMissionEnded,
           call(&MUI::MissionViewController::MissionEndHandler));

    // The player's death: a defeat while a mission plays.
    if (auto* death = managers.GetComponent<PlayerDieManager>()) {
        // An event already set on the death manager is joined, not replaced, and "died" then stays
        // empty. Otherwise a new event is made and the death manager gets a raw pointer to it.
        auto died = death->OnPlayerDieEvent ? std::shared_ptr<GameEvent>()
                                            : std::make_shared<GameEvent>("OnPlayerDie");
        if (died) {
            death->OnPlayerDieEvent = died.get();
        }
        GameObject* node = GameObject::Create("MissionDeathListener", scene);
        // The listener hangs under the managers object, which holds both the death manager and the
        // mission manager that it connects.
        node->transform()->SetParent(managers.transform(), false);
        auto* listener = node->AddComponent<GameEventListener>();
        listener->Event = death->OnPlayerDieEvent;
        const engine::Ptr<M::MissionManager> manager(missions);
        // Capturing "died" keeps a newly made event alive, since the other references to it are
        // raw pointers. Nothing here tests whether a mission is running: the manager is told of
        // each death and has to decide.
        listener->Response.Add([died, manager] {
            if (M::MissionManager* shown = manager.get()) {
                shown->UserDieHadler();
            }
        });
    }
}

} // namespace content::scenes
