/*
 * Fills a world with the templates that the rest of the game asks for by name. A few simple ones,
 * for sounds, the player's ragdoll and its get-up controller, are built here; the others come from
 * the register functions of their own content files. It has to run before anything requests a
 * template. Most entries go into the world passed in, while the statistics and HUD assets are
 * registered without it.
 */
#include "content/scenes/HudWidgets.h"
#include "content/scenes/Scenes.h"

#include "content/Masks.h"
#include "content/scenes/Aircraft.h"
#include "content/scenes/BossTemplates.h"
#include "content/scenes/CityMap.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/Explosions.h"
#include "content/scenes/HitEffects.h"
#include "content/scenes/Mechs.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PickUps.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Projectiles.h"
#include "content/scenes/Quests.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Shark.h"
#include "content/scenes/ShopHighlights.h"
#include "content/scenes/Statistics.h"
#include "content/scenes/Tanks.h"
#include "content/scenes/TapScreen.h"
#include "content/scenes/TrafficLights.h"
#include "content/scenes/Weapons.h"
#include "content/scenes/WorldMarks.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/shop/StuffHelper.h"

namespace content::scenes {

namespace {

// A blend of 0 plays the same at any distance and 1 is fully positional. Playing on awake is off
// by default, and the source is returned so that a caller can change this or add a range.
engine::AudioSource* Emitter(engine::GameObject& root, float spatialBlend) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(spatialBlend);
    return source;
}

// The get-up controller shared by the player's and the NPCs' ragdolls. Its clips ride on a
// disabled animator below it, so that the ragdoll's own animator is the first one above.
void BuildWakeUper(engine::GameObject& root) {
    root.SetTag("Untweakable");
    auto* controller = root.AddComponent<RagdollWakeUper>();
    // BlendTime is the shortest of the three times set here. The other two state how long the
    // get-up clips are taken to last, from the back and from the chest, so replacing a clip means
    // checking its number.
    controller->BlendTime = 0.5f;
    controller->RayLayerMask = masks::WakeUpRayLayerMask;
    controller->WakeUpFromBackAnimationLength = 2.0f;
    controller->WakeUpFromChestAnimLength = 1.6f;
    // The child is made in the root's own scene and parented without keeping its world pose, so it
    // stays with the controller wherever that is placed.
    engine::GameObject* clips = engine::GameObject::Create("GetUpClips", *root.scene());
    clips->SetTag("Untweakable");
    clips->transform()->SetParent(root.transform(), false);
    auto* animator = clips->AddComponent<engine::Animator>();
    // Disabled, the animator moves nothing itself and only carries the clips for the controller to
    // use.
    animator->SetEnabled(false);
    // If the text is absent, the error is logged and the animator is still handed over below, just
    // without any clips. The template itself remains usable as an object.
    if (const engine::TextAsset* asset = engine::Resources::LoadText("Animators/NPC/GetUp")) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(asset->text));
    } else {
        engine::Log::Error("RagdollWakeUper: no text asset Animators/NPC/GetUp");
    }
    controller->WakeUpAnimController = animator;
}

} // namespace

void RegisterTemplates(engine::World& world) {
    // One-shots at a point: heard alike everywhere, or fading with distance.
    world.RegisterTemplate("PointSound", [](engine::GameObject& root) { Emitter(root, 0.0f); });
    world.RegisterTemplate("PointSound3D", [](engine::GameObject& root) {
        // The range belongs only to this variant, because distance has no effect on the sound with
        // a blend of 0.
        Emitter(root, 1.0f)->SetMaxDistance(60.0f);
    });
    // An ambient zone's looped source, started when taken from the pool.
    world.RegisterTemplate("AmbientPoint", [](engine::GameObject& root) {
        engine::AudioSource* source = Emitter(root, 1.0f);
        source->SetLoop(true);
        // Overrides the default set by Emitter, which this looping source needs in order to start
        // without a call to play.
        source->SetPlayOnAwake(true);
    });
    // The robot's shared ragdoll and the controller that takes a knocked-down body over; the
    // ragdoll wears what the player wears.
    world.RegisterTemplate("PlayerRagdoll", [](engine::GameObject& root) {
        // The body is built first, so that the helper is dressed on a root that already has its
        // parts.
        BuildRobotRagdoll(root);
        DressStuffHelper(*root.AddComponent<StuffHelper>(), root);
    });
    // Registration only links names to builders, and the builders find each other's templates by
    // name. Keep a group ahead of those that use it: the weapon and explosion groups come before
    // the tanks.
    RegisterPlayerTemplates(world);
    RegisterWeaponTemplates(world);
    RegisterExplosionTemplates(world);
    RegisterProjectileTemplates(world);
    RegisterTankTemplates(world);
    RegisterHitEffectTemplates(world);
    RegisterAircraftTemplates(world);
    world.RegisterTemplate("RagdollWakeUper", BuildWakeUper);
    RegisterNpcTemplates(world);
    RegisterDriverTemplates(world);
    RegisterBossTemplates(world);
    RegisterSharkTemplates(world);
    RegisterTrafficTemplates(world);
    RegisterMechTemplates(world);
    RegisterWorldMarkTemplates(world);
    RegisterTapScreenTemplate(world);
    RegisterQuestTemplates(world);
    RegisterPickUpTemplates(world);
    // The colour table is registered next to the templates that go with it, since the statistics
    // tab needs both.
    RegisterStatisticsAssets();
    RegisterStatisticsTemplates(world);
    RegisterHudAssets();
    RegisterMenuWidgetTemplates(world);
    RegisterShopHighlightTemplates(world);
    RegisterCityMapTemplates(world);
}

} // namespace content::scenes
