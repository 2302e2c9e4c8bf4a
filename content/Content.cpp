#include "content/Content.h"

#include "content/EmbeddedAssets.h"
#include "content/GameSettings.h"
#include "content/Layers.h"
#include "content/scenes/Ads.h"
#include "content/scenes/CityMap.h"
#include "content/scenes/DailyGift.h"
#include "content/scenes/Missions.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Quality.h"
#include "content/scenes/RoadMaps.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShopRoom.h"
#include "content/scenes/TrafficLists.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/ShootingAssistant.h"
#include "game/combat/CombatExplosionHooks.h"
#include "game/combat/CombatWeaponHooks.h"
#include "game/core/Constants.h"
#include "game/core/PlaySoundOnAnimation.h"
#include "game/core/PlaySoundTypeOnAnimation.h"
#include "game/driving/DrivingGameplay.h"
#include "game/missions/CutsceneManager.h"
#include "game/missions/QwestTaskKinds.h"
#include "game/missions/QwestWorldHooks.h"
#include "game/npc/ForceGetOutReset.h"
#include "game/npc/NPCMeleeHitAssistant.h"
#include "game/npc/NPCShootingAssistant.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/UIEventManager.h"
#include "game/services/RegionCheck.h"
#include "game/store/StoreItemHooks.h"
#include "game/traffic/TrafficPopulation.h"
#include "game/weapons/MeleeHitAssistant.h"

#include <string>

namespace content {

void RegisterContent(engine::World& world) {
    layers::RegisterLayers();
    // The vehicles reach the bodies, the camera and the panels through it.
    DrivingGameplay::Install();
    // The navigation area the vehicles' drivers look for ahead before dropping passengers.
    engine::NavMesh::SetAreaName(WaterNavArea, "Water");
    RegisterEmbeddedAssets();
    // Every axis and button the input presets read, so that none reads as unknown.
    if (const engine::TextAsset* input = engine::Resources::LoadText("Config/InputSettings")) {
        engine::Input::LoadSettings(input->text);
    }
    // The simple lit shader of the camera's debug ring and spheres.
    engine::Shader::Register("VertexLit");
    // The camera kit's crosshatch image effect (PostEffectDrawingCrosshatch).
    engine::Shader::Register("PostEffect/Drawing_Crosshatch");
    // The UI image effects (grey mix, shine).
    engine::Shader::Register("UISprite/UIColorBlackWhite");
    engine::Shader::Register("UISprite/UIColorShine");
    // What the entity registry and the ragdolls' get-up do with the bodies.
    RegistryRules::Install();
    // The traffic's spawns reach the vehicles, drivers and brains through it.
    TrafficPopulation::Install();
    // The ten-row quality table the quality settings switch among, and the device test's text.
    scenes::RegisterQualityLevels();
    scenes::RegisterPerformanceAssets();
    scenes::RegisterTemplates(world);
    scenes::RegisterAds(world);
    scenes::RegisterRoadMaps();
    scenes::RegisterTrafficLists();
    scenes::RegisterMapMarks();
    scenes::RegisterPlayerResetSteps();
    // Where the region check asks and which places stay without ads; this edition names no
    // endpoint, so nothing is asked and ads stay off.
    const GameSettings& settings = GameSettings::Get();
    RegionCheck::settings = {settings.RegionCheckEndpoint, settings.RegionShieldProvince,
                             settings.RegionShieldCities, settings.ConsentRegionShieldCities};
    // Animation states of the controller assets may carry these sound hooks.
    engine::StateMachineBehaviour::RegisterType<PlaySoundOnAnimation>("PlaySoundOnAnimation");
    engine::StateMachineBehaviour::RegisterType<PlaySoundTypeOnAnimation>(
        "PlaySoundTypeOnAnimation");
    // The player's shooting state fires through this hook, each melee state through the other.
    engine::StateMachineBehaviour::RegisterType<ShootingAssistant>("ShootingAssistant");
    // An NPC pulled out of a vehicle is released near the end of that animation.
    engine::StateMachineBehaviour::RegisterType<ForceGetOutReset>("ForceGetOutReset");
    engine::StateMachineBehaviour::RegisterType<MeleeHitAssistant>("MeleeHitAssistant");
    // A combat NPC strikes and shoots through these, on its own animator's states.
    engine::StateMachineBehaviour::RegisterType<NPCMeleeHitAssistant>("NPCMeleeHitAssistant");
    engine::StateMachineBehaviour::RegisterType<NPCShootingAssistant>("NPCShootingAssistant");
    // The weapons' way to the bodies, casts and relations above them.
    CombatWeaponHooks::Install();
    CombatExplosionHooks::Install();
    // What the item kinds read of the weapons, vehicles, stock and player, and equipping.
    StoreItemHooks::Install();
    // The quests' way to the player, his values, the HUD mark and the music above them.
    QwestWorldHooks::Install();
    Game::GlobalComponent::CutsceneManager::InstallMetroCutscenes();
    Game::GlobalComponent::Qwest::QwestTaskKinds::Register();
    QwestProfile::RegisterResetNames();
    UIEventManager::InstallPanelRelay();
    const auto name = [](Constants::Scenes scene) { return std::string(engine::EnumName(scene)); };
    world.RegisterScene(scenes::Consent, scenes::BuildConsent);
    world.RegisterScene(scenes::PrivacyPolicy, scenes::BuildPrivacyPolicy);
    world.RegisterScene(name(Constants::Scenes::Menu), scenes::BuildMenu);
    world.RegisterScene(name(Constants::Scenes::Game), scenes::BuildGame);
    world.RegisterScene(name(Constants::Scenes::PerformanceDetecting),
                        scenes::BuildPerformanceDetecting);
    world.RegisterScene(scenes::CameraTest, scenes::BuildCameraTest);
    world.RegisterScene(scenes::WeaponsRange, scenes::BuildWeaponsRange);
    scenes::RegisterCameraDemoTemplates(world);
    world.RegisterScene(scenes::CameraDemo, scenes::BuildCameraDemo);
    scenes::RegisterCameraKitDemos(world);
    scenes::RegisterDailyGift(world);
    // After the screens: the first registered scene is the one a run starts on.
    scenes::RegisterMissions(world);
    scenes::RegisterShopRoom(world);
}

} // namespace content
