/*
 * Registers templates for blood splashes and a laser beam, and builds the scene objects that carry
 * the blood and spark effects. The scene build looks the templates up by name, so registration has
 * to come before it. It also uses the "Managers" object and the pool if they exist; BuildGame
 * creates both earlier.
 */
#include "content/scenes/HitEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/core/PoolManager.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/SparksHitEffect.h"

namespace content::scenes {

namespace {

using engine::GameObject;

// A one-shot burst left where it was emitted, however its object moves afterwards.
void Burst(engine::ParticleSystem& particles, int count, float seconds, bool playOnAwake,
           const engine::Color& color) {
    particles.main().loop = false;
    particles.main().duration = seconds;
    particles.main().startLifetime = seconds;
    particles.main().startSpeed = 2.0f;
    particles.main().startSize = 0.05f;
    particles.main().startColor = color;
    particles.main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles.main().playOnAwake = playOnAwake;
    // No steady rate: the whole count leaves at time 0, and as lifetime equals duration, the
    // particles expire when the system's run ends. At speed 2, blood living 0.6 s flies about 1.2
    // m and sparks living 0.3 s about 0.6 m.
    particles.emission().rateOverTime = 0.0f;
    particles.emission().bursts = {{.time = 0.0f, .count = static_cast<float>(count)}};
    particles.shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    particles.shape().radius = 0.05f;
}

void BloodSplash(GameObject& root) {
    // Plays by itself when a copy wakes, unlike the scene's sparks, which stay still until they
    // are played.
    Burst(*root.AddComponent<engine::ParticleSystem>(), 15, 0.6f, true,
          engine::Color(0.5f, 0.0f, 0.0f, 1.0f));
}

void LaserBeam(GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetStartWidth(0.06f);
    line->SetEndWidth(0.03f);
    // With no points the beam draws nothing until positions are set, and those are world
    // coordinates, whatever the root's own pose.
    line->SetPositionCount(0);
}

GameObject* EffectObject(engine::Scene& scene, const char* name) {
    GameObject* object = GameObject::Create(name, scene);
    // Without a "Managers" object the effect stays at the root of the scene.
    if (GameObject* managers = GameObject::Find("Managers")) {
        object->transform()->SetParent(managers->transform(), false);
    }
    return object;
}

} // namespace

void RegisterHitEffectTemplates(engine::World& world) {
    world.RegisterTemplate(BloodSplash1Template, BloodSplash);
    world.RegisterTemplate(BloodSplash2Template, BloodSplash);
    world.RegisterTemplate(LaserBeamTemplate, LaserBeam);
}

void BuildHitEffects(engine::Scene& scene) {
    engine::World& world = engine::World::Current();
    GameObject* blood = EffectObject(scene, "BloodHitEffect");
    blood->AddComponent<BloodHitEffect>()->BloodSFXPrefabs = {
        world.GetTemplate(BloodSplash1Template), world.GetTemplate(BloodSplash2Template)};

    GameObject* sparks = EffectObject(scene, "SparksHitEffect");
    GameObject* burst = GameObject::Create("Sparks", scene);
    burst->transform()->SetParent(sparks->transform(), false);
    Burst(*burst->AddComponent<engine::ParticleSystem>(), 20, 0.3f, false,
          engine::Color(1.0f, 0.8f, 0.3f, 1.0f));
    // The effect collects its emitters as it is created, so the burst comes first.
    sparks->AddComponent<SparksHitEffect>();

    // Without a pool this warm-up is skipped and the effects above are still built.
    if (PoolManager::Exists()) {
        PoolManager& pools = PoolManager::Instance();
        pools.InitPoolingPrefab(world.GetTemplate(BloodSplash1Template), 4);
        pools.InitPoolingPrefab(world.GetTemplate(BloodSplash2Template), 4);
        pools.InitPoolingPrefab(world.GetTemplate(LaserBeamTemplate), 2);
    }
}

} // namespace content::scenes
