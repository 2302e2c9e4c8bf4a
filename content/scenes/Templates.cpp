#include "content/scenes/Scenes.h"

#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Robot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "game/npc/RagdollWakeUper.h"

namespace content::scenes {

namespace {

engine::AudioSource* Emitter(engine::GameObject& root, float spatialBlend) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(spatialBlend);
    return source;
}

} // namespace

void RegisterTemplates(engine::World& world) {
    // One-shots at a point: heard alike everywhere, or fading with distance.
    world.RegisterTemplate("PointSound", [](engine::GameObject& root) { Emitter(root, 0.0f); });
    world.RegisterTemplate("PointSound3D", [](engine::GameObject& root) {
        Emitter(root, 1.0f)->SetMaxDistance(60.0f);
    });
    // An ambient zone's looped source, started when taken from the pool.
    world.RegisterTemplate("AmbientPoint", [](engine::GameObject& root) {
        engine::AudioSource* source = Emitter(root, 1.0f);
        source->SetLoop(true);
        source->SetPlayOnAwake(true);
    });
    // The robot's shared ragdoll and the controller that takes a knocked-down body over.
    world.RegisterTemplate("PlayerRagdoll", BuildRobotRagdoll);
    RegisterPlayerTemplates(world);
    world.RegisterTemplate("RagdollWakeUper",
                           [](engine::GameObject& root) { root.AddComponent<RagdollWakeUper>(); });
}

} // namespace content::scenes
