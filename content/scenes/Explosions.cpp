/*
 * Provides the blasts and their looks: a pooled particle effect, one template for each kind of
 * explosion, and a separate effect object placed in the scene. The kinds share BuildExplosion and
 * differ only in the numbers from one table. Each blast refers to the pooled effect by template,
 * so that effect is registered before the kinds. The particles in both effects come from the same
 * Burst helper.
 */
#include "content/scenes/Explosions.h"

#include "content/Masks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/ExplosionSFX.h"
#include "game/weapons/FadeOutParticles.h"

namespace content::scenes {

namespace {

using engine::GameObject;

// A one-shot burst; the pooled effect plays as it is taken, the scene's own when emitted.
void Burst(GameObject& parent, const char* name, int count, bool playOnAwake) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    // With no loop and a zero rate over time, the burst at time zero is the sole source of
    // particles. They live 1.5 s, so they outlast the system's 1 s duration by half a second.
    particles->main().loop = false;
    particles->main().duration = 1.0f;
    particles->main().startLifetime = 1.5f;
    particles->main().playOnAwake = playOnAwake;
    particles->emission().rateOverTime = 0.0f;
    // The burst's count is a float, and the braces would reject an int variable without the cast.
    particles->emission().bursts = {{.time = 0.0f, .count = static_cast<float>(count)}};
}

} // namespace

void BuildExplosion(GameObject& root, float range, float damage, float force, bool throws) {
    engine::World& world = engine::World::Current();
    auto* blast = root.AddComponent<Explosion>();
    blast->AffectedLayerMask = masks::ExplosionAffectedLayerMask;
    blast->ExplosionBlockerLayerMask = masks::ExplosionBlockerLayerMask;
    // Looked up when the builder runs; every blast shares this one effect template.
    blast->ExplosionFxPrefab = world.GetTemplate(ExplosionFxTemplate);
    blast->ExplosionRange = range;
    blast->MaxDamage = damage;
    blast->MaxForce = force;
    blast->ChangeHumanOnRagdoll = throws;
    // One set for every blast, to tune in play.
    blast->ForceMultipliers = {.none = 1.0f,
                               .car = 4.0f,
                               .motorcycle = 2.0f,
                               .human = 0.08f,
                               .ragdoll = 0.05f,
                               .PDO = 0.15f,
                               .hevyVehicle = 10.0f};
}

void RegisterExplosionTemplates(engine::World& world) {
    world.RegisterTemplate(ExplosionFxTemplate, [](GameObject& root) {
        // Burst returns nothing, so the child is found again by name just below. The two strings
        // must match, or the fade is silently left out.
        Burst(root, "Fireball", 40, true);
        // Each use fades out again from half a second after it is taken.
        if (engine::Transform* fireball = root.transform()->Find("Fireball")) {
            fireball->gameObject()->AddComponent<FadeOutParticles>()->DelayBeforeFade = 0.5f;
        }
    });
    struct Kind {
        const char* name;
        float range, damage, force;
        bool throws;
    };
    // One row is one template, so a new kind needs a name in the header and a row here. The small
    // explosion is the only one that does not throw people.
    for (const Kind kind : {Kind{RocketExplosionTemplate, 6.0f, 120.0f, 1500.0f, true},
                            Kind{GrenadeExplosionTemplate, 5.0f, 100.0f, 1000.0f, true},
                            Kind{BigExplosionTemplate, 8.0f, 200.0f, 3000.0f, true},
                            Kind{SmallExplosionTemplate, 3.0f, 40.0f, 500.0f, false},
                            Kind{CarExplosionTemplate, 8.0f, 100.0f, 2000.0f, true},
                            Kind{LandingExplosionTemplate, 6.0f, 60.0f, 800.0f, true},
                            Kind{SmashExplosionTemplate, 4.0f, 40.0f, 800.0f, true}}) {
        // The row is captured by value because the builder is kept by the world after the loop
        // variable is gone; a reference would dangle.
        world.RegisterTemplate(kind.name, [kind](GameObject& root) {
            BuildExplosion(root, kind.range, kind.damage, kind.force, kind.throws);
        });
    }
}

void BuildExplosionEffects(engine::Scene& scene) {
    GameObject* effects = GameObject::Create("ExplosionSFX", scene);
    // Neither burst plays on awake, so the scene shows no explosion when it loads.
    Burst(*effects, "Fireball", 40, false);
    Burst(*effects, "Smoke", 20, false);
    // The 3 s is twice the particles' 1.5 s lifetime.
    effects->AddComponent<ExplosionSFX>()->PrefabDestructTime = 3.0f;
}

} // namespace content::scenes
