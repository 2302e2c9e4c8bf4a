#include "content/scenes/Scenes.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Ads.h"
#include "content/scenes/Analytics.h"
#include "content/scenes/Audio.h"
#include "content/scenes/CameraEffects.h"
#include "content/scenes/CheatPanel.h"
#include "content/scenes/CityMap.h"
#include "content/scenes/CityStash.h"
#include "content/scenes/Combos.h"
#include "content/scenes/ControlsHud.h"
#include "content/scenes/DailyGift.h"
#include "content/scenes/Explosions.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/Garage.h"
#include "content/scenes/HitEffects.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/Mechs.h"
#include "content/scenes/Missions.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PickUps.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Quality.h"
#include "content/scenes/Quests.h"
#include "content/scenes/RoadMaps.h"
#include "content/scenes/Routes.h"
#include "content/scenes/Shark.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopHighlights.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/ShopRoom.h"
#include "content/scenes/Statistics.h"
#include "content/scenes/TrafficLights.h"
#include "content/scenes/TrafficLists.h"
#include "content/scenes/TrainingHints.h"
#include "content/scenes/WeaponHud.h"
#include "content/scenes/WorldMarks.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadCameraMode.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/FlyCameraMode.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/SharkCameraMode.h"
#include "game/camera/SharkConfig.h"
#include "game/camera/ShopCameraMode.h"
#include "game/camera/ThirdPersonCameraMode.h"
#include "game/camera/ThirdPersonCameraModeBIG.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camera/ThirdPersonConfigBIG.h"
#include "game/camera/TransparencyManager.h"
#include "game/camera/UnderwaterEffect.h"
#include "game/camera/VehicleCameraMode.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/GameManager.h"
#include "game/core/LocalSoundManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/SkyboxRotate.h"
#include "game/input/InputManager.h"
#include "game/input/ThirdPersonInput.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/PickUpManager.h"
#include "game/sound/RadioManager.h"
#include "game/ui/StatisticsManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;

constexpr engine::Color GroundColor{0.5f, 0.5f, 0.5f, 1.0f};

// The city's ground: 600 x 600 m of boxes, their tops at y = 0, round the lake's footprint
// (x 50..90, z -50..50), which stays open so the water is deep.
constexpr float GroundHalf = 300.0f;
constexpr float LakeWest = 50.0f;
constexpr float LakeEast = 90.0f;
constexpr float LakeHalf = 50.0f;

void GroundPiece(engine::Scene& scene, GameObject& ground, const char* name, float west, float east,
                 float south, float north, const std::shared_ptr<engine::Material>& material) {
    GameObject* piece = GameObject::Create(name, scene);
    piece->SetLayer(layers::Terrain);
    piece->transform()->SetParent(ground.transform());
    piece->transform()->SetPosition({(west + east) * 0.5f, -0.5f, (south + north) * 0.5f});
    piece->transform()->SetLocalScale({east - west, 1.0f, north - south});
    piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    piece->AddComponent<engine::BoxCollider>(); // a unit cube, scaled with the piece
}

void Ground(engine::Scene& scene) {
    GameObject* ground = GameObject::Create("Ground", scene);
    ground->SetLayer(layers::Terrain);
    // Grey as a street, so the HUD's light shapes stand out against it.
    auto asphalt = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    asphalt->SetName("Ground");
    asphalt->SetColor(GroundColor);
    GroundPiece(scene, *ground, "West", -GroundHalf, LakeWest, -GroundHalf, GroundHalf, asphalt);
    GroundPiece(scene, *ground, "East", LakeEast, GroundHalf, -GroundHalf, GroundHalf, asphalt);
    GroundPiece(scene, *ground, "South", LakeWest, LakeEast, -GroundHalf, -LakeHalf, asphalt);
    GroundPiece(scene, *ground, "North", LakeWest, LakeEast, LakeHalf, GroundHalf, asphalt);
}

// The lake in the ground's opening: a trigger on "Water" whose object sits at the surface.
void Water(engine::Scene& scene) {
    GameObject* water = GameObject::Create("Water", scene);
    water->SetLayer(layers::Water);
    water->transform()->SetPosition(engine::Vector3(70.0f, -0.5f, 0.0f));
    auto* volume = water->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(engine::Vector3(40.0f, 10.0f, 100.0f));
    volume->SetCenter(engine::Vector3(0.0f, -5.0f, 0.0f));
}

GameObject* Block(engine::Scene& scene, const char* name, int layer, const engine::Vector3& centre,
                  const engine::Vector3& size) {
    GameObject* block = GameObject::Create(name, scene);
    block->SetLayer(layer);
    block->transform()->SetPosition(centre);
    block->transform()->SetLocalScale(size);
    block->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    block->AddComponent<engine::MeshRenderer>();
    block->AddComponent<engine::BoxCollider>(); // a unit cube, scaled with the object
    return block;
}

// What the special moves need around the start: a tower with sheer faces to climb and
// hook, a low roof for the headroom checks, and a loose box to drag and kick. The street
// ahead of the start (+z) stays clear.
void Buildings(engine::Scene& scene) {
    Block(scene, "Tower", layers::ComplexStaticObject, {-25.0f, 10.0f, 25.0f},
          {12.0f, 20.0f, 12.0f});
    // Its underside 2 m up: a standing robot fits, a jump does not.
    Block(scene, "LowRoof", layers::SimpleStaticObject, {15.0f, 2.2f, 15.0f}, {6.0f, 0.4f, 6.0f});
    // A light prop: its first push gives it a body of its own.
    GameObject* box =
        Block(scene, "LooseBox", layers::SmallDynamic, {4.0f, 0.5f, -4.0f}, {1.0f, 1.0f, 1.0f});
    box->AddComponent<PseudoDynamicObject>()->BodyMass = 20;
}

void Sun(engine::Scene& scene) {
    GameObject* sun = GameObject::Create("Sun", scene);
    sun->transform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetShadows(engine::LightShadows::Soft);
    engine::RenderSettings::SetSun(light);
    engine::RenderSettings::SetSkybox(
        std::make_shared<engine::Material>(engine::Shader::Find("Skybox/Procedural")));
    engine::RenderSettings::SetFogColor(engine::Color(0.7f, 0.8f, 0.9f, 1.0f));
}

// The camera rig: the collision first (a mode's Init reads its instance, and components wake
// in creation order), then the manager with the game camera, the modes beside it, and the
// input slots last. Built before the other managers, so that readers later in a frame see
// this frame's slots.
void CameraRig(engine::Scene& scene) {
    GameObject* rig = GameObject::Create("GameCamera", scene);
    const auto child = [&](const char* name) {
        GameObject* object = GameObject::Create(name, scene);
        object->transform()->SetParent(rig->transform());
        return object;
    };
    GameObject* collision = child("CameraCollision");
    collision->AddComponent<Game::Character::Collision::CameraCollision>();
    collision->AddComponent<Game::Character::Config::CollisionConfig>();

    GameObject* view = child("CameraManager");
    view->transform()->SetLocalPosition(engine::Vector3(0.0f, 3.0f, -6.0f));
    view->SetTag("MainCamera");
    auto* camera = view->AddComponent<engine::Camera>();
    view->AddComponent<engine::AudioListener>();
    auto* manager = view->AddComponent<Game::Character::CameraManager>();
    manager->VelixCamera = camera;

    // The modes, each with its configuration; the third-person one is where the game starts.
    namespace Modes = Game::Character::Modes;
    namespace Configs = Game::Character::Config;
    GameObject* thirdPerson = child("ThirdPersonCameraMode");
    thirdPerson->AddComponent<Configs::ThirdPersonConfig>();
    manager->ActivateModeOnStart = thirdPerson->AddComponent<Modes::ThirdPersonCameraMode>();
    GameObject* thirdPersonBig = child("ThirdPersonCameraModeBIG");
    thirdPersonBig->AddComponent<Configs::ThirdPersonConfigBIG>();
    thirdPersonBig->AddComponent<Modes::ThirdPersonCameraModeBIG>();
    // The driving controllers, gliding and rope flights, the shark, death and the shop
    // stands switch to these.
    GameObject* vehicle = child("VehicleCameraMode");
    vehicle->AddComponent<Configs::CarConfig>();
    vehicle->AddComponent<Modes::VehicleCameraMode>();
    GameObject* fly = child("FlyCameraMode");
    fly->AddComponent<Configs::FlyConfig>();
    fly->AddComponent<Modes::FlyCameraMode>();
    GameObject* shark = child("SharkCameraMode");
    shark->AddComponent<Configs::SharkConfig>();
    shark->AddComponent<Modes::SharkCameraMode>();
    GameObject* dead = child("DeadCameraMode");
    dead->AddComponent<Configs::DeadConfig>();
    dead->AddComponent<Modes::DeadCameraMode>();
    child("ShopCameraMode")->AddComponent<Modes::ShopCameraMode>();

    child("TransparencyManager")->AddComponent<Game::Character::Collision::TransparencyManager>();

    AddCameraEffects(child("EffectManager"));

    GameObject* input = child("CameraInput");
    input->AddComponent<Game::Character::Input::InputManager>();
    input->AddComponent<Game::Character::Input::ThirdPersonInput>();
}

PointSoundManager::AudioClipConfig Sound(const char* clip, TypeOfSound type, float volume = 1.0f) {
    PointSoundManager::AudioClipConfig config;
    config.name = clip;
    config.clip = audio::Clip(clip);
    config.type = type;
    config.volume = volume;
    return config;
}

void Managers(engine::Scene& scene) {
    engine::World& world = engine::World::Current();
    GameObject* managers = GameObject::Create("Managers", scene);
    managers->AddComponent<PoolManager>();
    managers->AddComponent<GameManager>();
    managers->AddComponent<SectorManager>();
    auto* traffic = managers->AddComponent<TrafficManager>();
    traffic->m_RoadMapCars = engine::Resources::Load<RoadMap>(RoadMapCarsPath);
    traffic->m_RoadMapPedestrian = engine::Resources::Load<RoadMap>(RoadMapPedestrianPath);
    traffic->OffsetFromCrossRoadPoint = 2.0f;
    BuildVehicleDriversWeight(*managers);
    BuildTrafficPopulation(*traffic);
    BuildRoutes(*managers);
    managers->AddComponent<LocalSoundManager>();
    managers->AddComponent<RadioManager>();
    managers->AddComponent<SkyboxRotate>();

    auto* points = managers->AddComponent<PointSoundManager>();
    points->pointSound = world.GetTemplate("PointSound");
    points->SamplePointSound3D = world.GetTemplate("PointSound3D");
    points->AudioClips = {
        Sound("Explosion1", TypeOfSound::Explosion),
        Sound("Explosion2", TypeOfSound::Explosion),
        Sound("Hit1", TypeOfSound::hit, 0.8f),
        Sound("CarHit1", TypeOfSound::CarHit),
        Sound("Klaxon1", TypeOfSound::Klaxon, 0.7f),
        Sound("NormalLanding1", TypeOfSound::NormalLanding, 0.6f),
        Sound("HardLanding1", TypeOfSound::HardLanding),
        Sound("RopeShoot1", TypeOfSound::RopeShoot),
        Sound("Transformation1", TypeOfSound::TransformationMain),
        Sound("Achievement1", TypeOfSound::GetAchievment),
        Sound("CollectionItem1", TypeOfSound::GetCollectionItem),
        Sound("Fail1", TypeOfSound::Fail),
        Sound("KickHumen1", TypeOfSound::KickHumen),
        Sound("KickCar1", TypeOfSound::KickCar),
        Sound("KickObj1", TypeOfSound::KickObj),
        Sound("CarHitHuman1", TypeOfSound::CarHitHuman),
        Sound("StrongCarHit1", TypeOfSound::StrongCarHit, 0.9f),
    };

    // What a hit, a death and a drop reach.
    managers->AddComponent<GameEventManager>();
    managers->AddComponent<PickUpManager>();
    managers->AddComponent<StatisticsManager>();
    (void)engine::Resources::LoadData(TransformerStatColorAsset); // the pie colours
    AddAnalyticsController(*managers);
    managers->AddComponent<PlayerDieManager>();

    // Two of each NPC body and its ragdoll ready before anyone falls.
    auto& pools = *managers->GetComponent<PoolManager>();
    pools.InitPoolingPrefab(world.GetTemplate(NpcRagdollTemplate), 2);
    pools.InitPoolingPrefab(world.GetTemplate(TestNpcTemplate), 2);

    auto* underwater = managers->AddComponent<UnderwaterEffect>();
    underwater->FogColor = engine::Color(0.05f, 0.25f, 0.35f, 1.0f);
    underwater->FogStartDistance = 20.0f;
}

// After the player: PlayerManager's creation binds the scene's player and runs its set-up.
void PlayerManagement(engine::Scene& scene) {
    GameObject::Create("PlayerManager", scene)->AddComponent<PlayerManager>()->PlayerSignlineMask =
        masks::PlayerSignlineMask;
}

} // namespace

void BuildGame(engine::Scene& scene) {
    Ground(scene);
    Water(scene);
    Buildings(scene);
    Sun(scene);
    // Components wake in creation order: the camera rig, the HUD root, the pool and the
    // services a body's creation reaches, the player, then PlayerManager (whose creation runs
    // the player's set-up) and the player's managers.
    CameraRig(scene);
    BuildControlsHud(scene);
    BuildWeaponHud(scene);
    BuildWorldMarks(scene);
    Managers(scene);
    BuildHitEffects(scene);
    BuildExplosionEffects(scene);
    GameObject* player = BuildPlayerBody(scene);
    BuildCityMap(scene);
    PlayerManagement(scene);
    BuildPlayerManagers(scene);
    BuildGamePanels(scene);
    BuildYesNoPanel(scene, GameObject::Find("UI"));
    BuildHudWidgets(scene);
    BuildMapHudAndMetro(scene, *player);
    LinkPlayerHud(scene, *player);
    BuildQuests(scene, *GameObject::Find("Managers"), *player);
    BuildMissions(scene, *GameObject::Find("Managers"), *player);
    BuildCombos(scene, *player);
    BuildSharkShore(scene);
    BuildMechs(scene);
    BuildGarage(scene);
    BuildShop(scene, *player);
    BuildShopPanel(scene);
    BuildShopHighlights(scene);
    ApplyPreviewVariables();
    BuildTrafficLights(scene);
    BuildDistrictMarkers(scene);
    BuildPickUps(scene, *GameObject::Find("Managers"));
    BuildCityStash(scene, *GameObject::Find("Managers"));
    BuildStatisticsTab(scene);
    if (GameObject* canvas = GameObject::Find("UI/Canvas")) {
        BuildQualityServices(scene, *canvas, *GameObject::Find("Managers"));
    }
    if (GameObject* main = GameObject::Find("UI/Canvas/Game/Main")) {
        BuildFpsDisplay(scene, *main);
    }
    BuildCheatPanel(scene);
    if (GameObject* overlay = GameObject::Find("UI/Overlay")) {
        BuildAds(scene, *overlay);
    }
    BuildHelpOffers(scene, *GameObject::Find("Managers"));
    // Last on the game canvas: over every other panel while it is shown.
    BuildDailyGift(scene, *GameObject::Find("Managers"));
    BuildTrainingHints(scene, *GameObject::Find("Managers"));
}

} // namespace content::scenes
