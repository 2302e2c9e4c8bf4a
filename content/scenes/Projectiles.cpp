// The projectiles, their smoke and the damage areas: the numbers are the weapons plan's.
#include "content/scenes/Projectiles.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Explosions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "game/combat/HomingMissile.h"
#include "game/weapons/AreaVFX.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/DamageOverTimeArea.h"
#include "game/weapons/EffectAreaProjectile.h"
#include "game/weapons/HomingProjectile.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;

// What an effect area lists: people, ragdolls and vehicles.
constexpr int AreaLayers = masks::Bit(layers::Character) | masks::Bit(layers::SmallDynamic) |
                           masks::Bit(layers::BigDynamic);

// The body every projectile shares: a ball on "Projectile" with continuous collision, so that a
// fast one never passes through a thin wall, and a short trail.
engine::Rigidbody* Body(GameObject& root, float mass, float radius, bool gravity) {
    root.SetLayer(layers::Projectile);
    root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(gravity);
    body->SetDrag(0.0f);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    return body;
}

template <class T>
T* Projectile(GameObject& root, const char* explosion, float range, float damage, float force) {
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetEmitting(false);
    trail->SetEnabled(false); // shown from the launch on
    auto* projectile = root.AddComponent<T>();
    projectile->ExplosionPrefab = engine::World::Current().GetTemplate(explosion);
    projectile->ExplosionRange = range;
    projectile->ExplosionDamage = damage;
    projectile->ExplosionForce = force;
    projectile->Trail = trail;
    return projectile;
}

// World-space smoke, so that it stays along the path the rocket flew.
void RocketSmoke(GameObject& root) {
    auto* smoke = root.AddComponent<engine::ParticleSystem>();
    smoke->main().loop = true;
    smoke->main().startLifetime = 2.0f;
    smoke->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    smoke->emission().rateOverTime = 40.0f;
}

void Rocket(GameObject& root) {
    Body(root, 2.0f, 0.15f, false);
    auto* rocket =
        Projectile<BallisticProjectile>(root, RocketExplosionTemplate, 6.0f, 120.0f, 1500.0f);
    rocket->DetachedTrail = engine::World::Current()
                                .GetTemplate(RocketSmokeTemplate)
                                ->GetComponent<engine::ParticleSystem>();
    rocket->DetachedTrailLifeTime = 3.0f;
}

void Grenade(GameObject& root) {
    Body(root, 0.4f, 0.08f, true);
    Projectile<BallisticProjectile>(root, GrenadeExplosionTemplate, 5.0f, 100.0f, 1000.0f);
}

void TankShell(GameObject& root) {
    Body(root, 10.0f, 0.12f, true);
    Projectile<BallisticProjectile>(root, BigExplosionTemplate, 8.0f, 200.0f, 3000.0f);
}

// Its small blast keeps the explosion's own force; the cloud does the rest.
void PlasmaBall(GameObject& root) {
    Body(root, 1.0f, 0.2f, true);
    auto* ball = Projectile<EffectAreaProjectile>(root, SmallExplosionTemplate, 3.0f, 40.0f, 0.0f);
    ball->AreaEffectPrefab = engine::World::Current().GetTemplate(PlasmaCloudTemplate);
    ball->ReturnToPoolDelay = 5.0f;
}

// Moved by its own steering, so dynamic without gravity: a kinematic body never meets the
// buildings. Its ball stays off until the rocket arms.
void MechHomingRocket(GameObject& root) {
    Body(root, 2.0f, 0.2f, false);
    auto* rocket = Projectile<HomingProjectile>(root, RocketExplosionTemplate, 6.0f, 120.0f, 0.0f);
    rocket->FirstPoint = Vector3(0.0f, 4.0f, 3.0f);
    rocket->Speed = 25.0f;
    rocket->ProjectileDamage = 40.0f;
}

// The rocket ability's: steered by their missile, dynamic without gravity.
void AbilityRocket(GameObject& root, float mass, float radius, const char* explosion, float range,
                   float damage, float force) {
    Body(root, mass, radius, false);
    Projectile<BallisticProjectile>(root, explosion, range, damage, force);
    auto* missile = root.AddComponent<HomingMissile>();
    missile->Speed = 50.0f;
    missile->Turn = 30.0f;
}

void BigHomingRocket(GameObject& root) {
    AbilityRocket(root, 2.0f, 0.2f, BigExplosionTemplate, 8.0f, 200.0f, 3000.0f);
}

void SmallHomingRocket(GameObject& root) {
    AbilityRocket(root, 1.0f, 0.1f, RocketExplosionTemplate, 4.0f, 60.0f, 1000.0f);
}

// An area's trigger on layer 2, which no ray mask holds, so that shots pass through it.
void AreaBody(GameObject& root) {
    root.SetLayer(layers::IgnoreRaycast);
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
}

// The cloud's look: a looping mist that grows with the area.
AreaVFX* ToxicMist(GameObject& root, const EffectGrowingArea& area) {
    GameObject* mist = GameObject::Create("ToxicMist");
    mist->transform()->SetParent(root.transform(), false);
    auto* particles = mist->AddComponent<engine::ParticleSystem>();
    particles->main().startLifetime = 1.5f;
    particles->main().startSpeed = 0.3f;
    particles->main().startColor = engine::Color(0.4f, 0.9f, 0.3f, 0.5f);
    particles->emission().rateOverTime = 30.0f;
    particles->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape().radius = 1.0f;
    auto* effect = mist->AddComponent<AreaVFX>();
    effect->GameObjects = {mist};
    effect->ScaleMultiplier = Vector3(1.0f, 1.0f, 1.0f);
    effect->MinRadius = area.MinRadius;
    effect->MaxRadius = area.MaxRadius;
    effect->GrowPerSecond = area.GrowPerSecond;
    effect->StartFromMin = area.StartFromMin;
    return effect;
}

void PlasmaCloud(GameObject& root) {
    AreaBody(root);
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    auto* cloud = root.AddComponent<DamageOverTimeArea>();
    cloud->TriggerCollider = sphere;
    cloud->AffectedLayers = AreaLayers;
    cloud->MinRadius = 1.0f;
    cloud->MaxRadius = 4.0f;
    cloud->GrowPerSecond = 1.5f;
    cloud->StartFromMin = true;
    cloud->EffectDuration = 6.0f;
    cloud->TicPeriod = 1.0f;
    cloud->DamagePerTic = 25.0f;
    cloud->DamageType = DamageType::Energy;
    cloud->VisualEffects = ToxicMist(root, *cloud);
}

} // namespace

void RegisterProjectileTemplates(engine::World& world) {
    world.RegisterTemplate(RocketSmokeTemplate, RocketSmoke);
    world.RegisterTemplate(PlasmaCloudTemplate, PlasmaCloud);
    world.RegisterTemplate(RocketTemplate, Rocket);
    world.RegisterTemplate(GrenadeTemplate, Grenade);
    world.RegisterTemplate(TankShellTemplate, TankShell);
    world.RegisterTemplate(PlasmaBallTemplate, PlasmaBall);
    world.RegisterTemplate(MechHomingRocketTemplate, MechHomingRocket);
    world.RegisterTemplate(BigHomingRocketTemplate, BigHomingRocket);
    world.RegisterTemplate(SmallHomingRocketTemplate, SmallHomingRocket);
}

DamageOverTimeArea* BuildBurningZone(engine::Scene& scene, engine::Transform* parent) {
    GameObject* zone = GameObject::Create(BurningZoneObject, scene);
    zone->transform()->SetParent(parent, true);
    AreaBody(*zone);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(4.0f, 2.0f, 4.0f));
    auto* burning = zone->AddComponent<DamageOverTimeArea>();
    burning->TriggerCollider = box;
    burning->AffectedLayers = AreaLayers;
    burning->EffectDuration = 0.0f;
    burning->TicPeriod = 1.0f;
    burning->DamagePerTic = 100.0f;
    return burning;
}

} // namespace content::scenes
