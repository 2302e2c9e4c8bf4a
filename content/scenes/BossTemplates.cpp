// The first mission's boss and its shots: the numbers are the NPC plan's.
#include "content/scenes/BossTemplates.h"

#include "content/Layers.h"
#include "content/scenes/Audio.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/graph/GraphJson.h"
#include "engine/math/AnimationCurve.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonValue.h"
#include "game/bosses/AIGraph.h"
#include "game/bosses/BossAnimationController.h"
#include "game/bosses/BossManager.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/LaserRingShot.h"
#include "game/bosses/RocketShot.h"
#include "game/bosses/Smash.h"
#include "game/bosses/SmashShot.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/HitEntityConfig.h"

#include <memory>
#include <string>
#include <utility>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using namespace Game::Mission::Boss;

// Creates the object in the parent's own scene, so the parent must already belong to one.
// SetParent gets false, which attaches the child without preserving its world placement, and the
// position written afterwards is an offset from the parent. Every helper object of the boss and
// its shots comes through here.
GameObject* Child(GameObject& parent, const char* name, const Vector3& at) {
    GameObject* child = GameObject::Create(name, *parent.scene());
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(at);
    return child;
}

// Turns the object into a one-off puff: the steady rate is zero and looping is off, so the single
// burst at time 0 releases all the particles together, and with a lifetime of 1 s they are gone a
// second later. The cast is needed because the braces reject narrowing an int variable to the
// float count.
void Burst(GameObject& object, int count) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->main().loop = false;
    particles->main().startLifetime = 1.0f;
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {{.time = 0.0f, .count = static_cast<float>(count)}};
}

// A missing or malformed asset is logged and answered with a default-constructed value instead of
// stopping the build. The callers query that value without checking it, so they end up on their
// fallbacks. Parse errors are the one kind of exception caught here; others pass through.
engine::JsonValue Data(const char* asset) {
    const engine::TextAsset* text = engine::Resources::LoadText(asset);
    if (text == nullptr) {
        engine::Log::Error(std::string("Boss: no text asset ") + asset);
        return {};
    }
    try {
        return engine::JsonParser::Parse(text->text);
    } catch (const engine::JsonParseError& error) {
        engine::Log::Error(std::string("Boss: ") + asset + ": " + error.what());
        return {};
    }
}

// The fallback covers both an absent key and a value of another kind: a quoted "12" is a string,
// so it is ignored like a missing entry.
float Number(const engine::JsonValue& data, const char* key, float fallback) {
    const engine::JsonValue* value = data.Find(key);
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->AsNumber()) : fallback;
}

// Base health falls back to the config's own default, while regeneration falls back to zero. Each
// call makes a fresh config, so two bosses don't share one.
std::shared_ptr<HitEntityConfig> HealthConfig() {
    const engine::JsonValue data = Data("Bosses/Mission1HitEntity");
    auto config = std::make_shared<HitEntityConfig>();
    config->m_BaseHp = Number(data, "m_BaseHp", config->m_BaseHp);
    config->m_BaseHpRegen = Number(data, "m_BaseHpRegen", 0.0f);
    if (const engine::JsonValue* defence = data.Find("m_BaseDefence")) {
        // Entered only when the asset has the defence block, in which case both shares are written
        // and one left out becomes 0. Without the block the defence stays as the config
        // constructed it. The names on the left are the asset's keys, so renaming one here means
        // renaming it in the data.
        for (const auto& [type, share] :
             {std::pair{"Bullet", DamageType::Bullet}, {"Explosion", DamageType::Explosion}}) {
            config->m_BaseDefence.SetValue(share, Number(*defence, type, 0.0f));
        }
    }
    return config;
}

// Each field passes its current value as the fallback, so the asset overrides just the entries it
// names and a failed load leaves the type's defaults in place.
std::shared_ptr<EnemyStats> SightStats() {
    const engine::JsonValue data = Data("Bosses/EnemyStats");
    auto stats = std::make_shared<EnemyStats>();
    stats->lookRange = Number(data, "lookRange", stats->lookRange);
    stats->lookSphereCastRadius = Number(data, "lookSphereCastRadius", stats->lookSphereCastRadius);
    stats->searchDuration = Number(data, "searchDuration", stats->searchDuration);
    stats->searchingTurnSpeed = Number(data, "searchingTurnSpeed", stats->searchingTurnSpeed);
    return stats;
}

// The boss's graph, read once; a broken one is logged and leaves the boss without a mind.
std::shared_ptr<AI::AIGraph> Graph() {
    // The static keeps a successful load for the whole run, and later bosses share that same graph
    // object. A failure is not remembered: the pointer stays null, so the next call reads the
    // asset and logs again.
    static std::shared_ptr<AI::AIGraph> graph;
    if (graph) {
        return graph;
    }
    const engine::TextAsset* text = engine::Resources::LoadText(Mission1BossGraph);
    if (text == nullptr) {
        engine::Log::Error(std::string("Boss: no text asset ") + Mission1BossGraph);
        return nullptr;
    }
    try {
        graph = AI::AIGraph::Load(text->text);
    } catch (const engine::GraphLoadError& error) {
        engine::Log::Error(std::string("Boss: ") + Mission1BossGraph + ": " + error.what());
    }
    return graph;
}

// An attack clip with its impact ("Action") and end ("EndAction") events.
std::shared_ptr<engine::AnimationClip> Attack(const char* name, float length, float impact) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    // The first pair fixes the element type for the braced second one. For the smash, length 1.2
    // and impact 0.5 give "Action" at 0.5 s and "EndAction" at 1.2 s, the clip's very end. Keep
    // the impact below the length, or the end event would no longer come last. The functions are
    // named by string, so the compiler doesn't check them.
    for (const auto& [time, function] : {std::pair{impact, "Action"}, {length, "EndAction"}}) {
        engine::AnimationEvent event;
        event.time = time;
        event.functionName = function;
        clip->AddEvent(event);
    }
    return clip;
}

void SmashShotTemplate(GameObject& root) {
    auto* shot = root.AddComponent<SmashShot>();
    shot->m_Damage = 100.0f;
    shot->m_MaxLifeTime = 2.0f;
    shot->m_ExplosionRadius = 5.0f;
    shot->dmgType = DamageType::Explosion;
    Burst(*Child(root, "Dust", Vector3::zero), 30);
}

// The common body of the rocket and the laser shot, which differ in damage, speed and blast
// radius. The component is returned so that a caller can adjust it further, as the rocket template
// does with its arch.
RocketShot* Rocket(GameObject& root, float damage, float speed, float radius) {
    auto* rocket = root.AddComponent<RocketShot>();
    rocket->m_Damage = damage;
    rocket->m_FlySpeed = speed;
    rocket->m_MaxLifeTime = 15.0f;
    rocket->m_ExplosionRadius = radius;
    rocket->m_DetectionRadius = 1.0f;
    rocket->dmgType = DamageType::Explosion;
    rocket->m_Model = Child(root, "Model", Vector3::zero);
    GameObject* burst = Child(root, "Explosion", Vector3::zero);
    Burst(*burst, 40);
    // The burst waits on an inactive object that the rocket refers to, so the blast stays hidden
    // during the flight until that object is activated.
    burst->SetActive(false);
    rocket->m_Explotion = burst;
    return rocket;
}

void RocketShotTemplate(GameObject& root) {
    RocketShot* rocket = Rocket(root, 300.0f, 15.0f, 5.0f);
    // An arch over the flight: up 3 m half way.
    rocket->m_Yoffset = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}});
}

void LaserRingShotTemplate(GameObject& root) {
    auto* ring = root.AddComponent<LaserRingShot>();
    ring->countShot = 5;
    ring->m_MaxLifeTime = 15.0f;
    // Points at the component on the laser template itself, not at a copy. The lookup is
    // dereferenced at once, so the laser template has to be registered before this builder runs.
    ring->m_ShotPrefab =
        engine::World::Current().GetTemplate(BossLaserShotTemplate)->GetComponent<RocketShot>();
}

// The three attacks use the same component type and differ in clip, sound, muzzle and shot. They
// all sit on one object, so a plain component lookup there can't tell them apart; the returned
// pointers are what identifies each.
Smash* Weapon(GameObject& weapons, const char* clip, float length, float impact, const char* sound,
              engine::Transform* point, const char* shot) {
    auto* weapon = weapons.AddComponent<Smash>();
    weapon->weaponAnimationClip = Attack(clip, length, impact);
    weapon->weaponShotClip = audio::Clip(sound);
    weapon->reloadTime = 1.0f;
    weapon->m_ShotPosition = point;
    // Asks for the base type, so one line serves the smash, rocket and ring shots alike. The
    // template must exist by now.
    weapon->m_ShotPrefab =
        engine::World::Current().GetTemplate(shot)->GetComponent<Game::Mission::Boss::ShotWeapon>();
    return weapon;
}

// Components wake in creation order: the animator and its controller before the movement
// that reads it, the shooting before the manager that finds it.
void Mission1Boss(GameObject& root) {
    root.SetTag("Boss");
    root.SetLayer(layers::Character);
    // The centre at half the height puts the capsule's bottom at the root's origin: 2 - 4 / 2 = 0.
    // The agent below repeats the radius of 1 and height of 4, so change the two together.
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(4.0f);
    capsule->SetCenter(Vector3(0.0f, 2.0f, 0.0f));
    // Moved by its agent; the body only reports the player's touch.
    root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

    auto* animator = root.AddComponent<engine::Animator>();
    if (const engine::TextAsset* text = engine::Resources::LoadText("Animators/Boss/Mission1")) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(text->text));
    } else {
        engine::Log::Error("Boss: no text asset Animators/Boss/Mission1");
    }
    // The agent writes the position, so movement baked into the clips must not be added on top of
    // it.
    animator->SetApplyRootMotion(false);
    auto* animation = root.AddComponent<BossAnimationController>();

    auto* health = root.AddComponent<BossHitEntity>();
    health->Faction = Game::Character::CharacterController::Faction::Boss;
    health->HitEffect = Game::Character::CharacterController::HitEffectType::Sparks;
    health->MainCollider = capsule;
    // The listener is bound to the animation controller by method name, which is why that
    // component is created first. Renaming SetDie without this string would still compile.
    health->m_DieEvent.AddPersistentListener(animation, "SetDie", true);

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(3.5f);
    agent->SetRadius(1.0f);
    agent->SetHeight(4.0f);
    agent->SetStoppingDistance(1.0f);
    agent->SetUpdatePosition(true);
    agent->SetEnabled(false); // on when the mission sets the boss up
    auto* movement = root.AddComponent<BossMovment>();
    movement->m_SpeedModifier = 1.0f;

    auto* shooting = root.AddComponent<BossShooting>();
    shooting->m_ShootingAudio = root.AddComponent<engine::AudioSource>();
    GameObject* weapons = Child(root, "Weapons", Vector3::zero);
    engine::Transform* feet = Child(root, "SmashPoint", Vector3(0.0f, 0.0f, 2.0f))->transform();
    engine::Transform* shoulder =
        Child(root, "RocketPoint", Vector3(1.0f, 3.5f, 0.0f))->transform();
    // A braced list is evaluated from left to right, so the indices are fixed as smash 0, rocket 1
    // and ring 2. The smash lands 2 units ahead of the root, the rocket leaves from shoulder
    // height, and the ring starts at the root itself.
    shooting->weapons = {Weapon(*weapons, "BossSmashAttack", 1.2f, 0.5f, "BossSmashShot1", feet,
                                BossSmashShotTemplate),
                         Weapon(*weapons, "BossRocketAttack", 1.0f, 0.4f, "BossRocketShot1",
                                shoulder, BossRocketShotTemplate),
                         Weapon(*weapons, "BossRingAttack", 1.5f, 0.6f, "BossRingShot1",
                                root.transform(), BossLaserRingShotTemplate)};

    // Created after the health, movement and shooting it is wired to. The graph may be null here
    // when its asset failed to load.
    auto* machine = root.AddComponent<StateController>();
    machine->m_AiGragh = Graph();
    machine->m_EnemyStats = SightStats();
    machine->eyes = Child(root, "Eyes", Vector3(0.0f, 2.5f, 0.5f))->transform();
    machine->m_HitEntity = health;
    machine->m_Movment = movement;
    machine->m_Shooting = shooting;

    auto* manager = root.AddComponent<BossManager>();
    manager->m_HitEntityConfig = HealthConfig();
    manager->m_Shooting = shooting;
    manager->m_HitEntity = health;
    manager->m_StateController = machine;
    // The two refer to each other. The manager is created last, so this half of the link can't be
    // set any earlier.
    shooting->manager = manager;
}

} // namespace

// Shots come before whatever looks them up: the laser before the ring that fires it, and all of
// them before the boss, whose weapons fetch their shots by name. Keep that order when adding a
// template.
void RegisterBossTemplates(engine::World& world) {
    world.RegisterTemplate(BossSmashShotTemplate, SmashShotTemplate);
    world.RegisterTemplate(BossRocketShotTemplate, RocketShotTemplate);
    // The returned rocket is dropped, so the laser gets no arch and keeps the default offset
    // curve.
    world.RegisterTemplate(BossLaserShotTemplate,
                           [](GameObject& root) { Rocket(root, 50.0f, 25.0f, 2.0f); });
    world.RegisterTemplate(BossLaserRingShotTemplate, LaserRingShotTemplate);
    world.RegisterTemplate(Mission1BossTemplate, Mission1Boss);
}

} // namespace content::scenes
