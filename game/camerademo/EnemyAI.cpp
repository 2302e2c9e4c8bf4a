/*
 * Runs an enemy that chases the player over the navigation mesh, strikes on a timer when near, and
 * leaves a corpse that is cleared away later. Update picks the state and moves the body, while
 * FixedUpdate only turns it during an attack. UpdateAnimState, supplied by derived classes such as
 * CaveWorm, turns the state into clips and speed. OnDie switches to the dead branch of Update,
 * which shares a corpse count with the other enemies of the world.
 */
#include "game/camerademo/EnemyAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/npc/EntityManager.h"

namespace Game::Character::Extras {

namespace {
constexpr float CorpseLifetime = 5.0f;
// Corpses past their lifetime still stay while no more than this many are counted: of 12 old ones,
// two are destroyed and 10 remain.
constexpr int CorpsesKept = 10;
constexpr float HitDamage = 10.0f;
} // namespace

int& EnemyAI::corpseCounter() {
    // The count belongs to the current world's services instead of a static variable, so it is
    // tied to that world.
    return engine::World::Current().Service<EnemyCorpses>().count;
}

void EnemyAI::Start() {
    HitEntity::Start();
    // A spawned enemy starts alive, at full health and known to the registry.
    if (!Dead) {
        Initialization(true, true);
    }
    agent = GetComponent<engine::NavMeshAgent>();
    animState = AnimationState::Idle;
    player = EntityManager::Instance().Player();
    velocityFilter = Input::InputFilter(10, 1.0f);
}

// Averages the direction over recent samples so the path's corners do not jerk the body. Height is
// dropped and z travels in the filter's y: an average of (3, 4) comes back as (0.6, 0, 0.8).
engine::Vector3 EnemyAI::SmoothVelocityVector(const engine::Vector3& v) {
    velocityFilter.AddSample(engine::Vector2(v.x, v.z));
    const engine::Vector2 value = velocityFilter.GetValue();
    return engine::Vector3(value.x, 0.0f, value.y).normalized();
}

void EnemyAI::Update() {
    const float deltaTime = engine::Time::deltaTime();
    if (Dead) {
        deadTimeout += deltaTime;
        if (deadTimeout > CorpseLifetime && corpseCounter() > CorpsesKept) {
            engine::Object::Destroy(gameObject());
            // Keeps the count in step with OnDie, which adds one for each death.
            --corpseCounter();
        }
        return;
    }
    HitEntity* target = player.get();
    if (target == nullptr || target->IsDead()) {
        animState = AnimationState::Idle;
    }
    // Runs before the state is chosen below, so a change made in this frame shows in the next one.
    // The idle state set above for a missing or dead target is the exception and takes effect at
    // once.
    UpdateAnimState();
    if (target == nullptr || target->IsDead()) {
        return;
    }
    engine::Transform* self = transform();
    const engine::Vector3 playerPos = target->transform()->position();
    if (engine::Vector3::Distance(self->position(), playerPos) < AttackDistance) {
        animState = AnimationState::Attack;
        if (agent) {
            agent->SetIsStopped(true);
        }
        // Counts down only within AttackDistance, so time spent chasing does not bring the next
        // strike closer.
        attackTimer -= deltaTime;
        if (attackTimer < 0.0f) {
            target->OnHit(CharacterController::DamageType::Bullet, this, HitDamage,
                          self->position() + self->forward() + engine::Vector3::up * 0.5f,
                          engine::Vector3::zero, 0.0f);
            attackTimer = AttackTimeout;
        }
        return;
    }
    if (!agent) {
        animState = AnimationState::Idle;
        return;
    }
    // Undoes the stop made by an attack or by idling; the agent would otherwise stay halted once
    // the player moved away.
    agent->SetIsStopped(false);
    agent->SetDestination(playerPos);
    if (agent->hasPath()) {
        animState = Aggresive ? AnimationState::Run : AnimationState::Walk;
        // The agent supplies the next corner of the path, and the body is then moved here at
        // agentSpeed, the value derived classes smooth in UpdateAnimState.
        engine::Vector3 direction =
            SmoothVelocityVector(agent->steeringTarget() - self->position());
        self->SetPosition(self->position() + direction * agentSpeed * deltaTime);
        direction.y = 0.0f;
        if (direction.sqrMagnitude() > 0.0f) {
            self->SetRotation(engine::Quaternion::LookRotation(direction));
        }
    } else {
        animState = AnimationState::Idle;
    }
}

void EnemyAI::FixedUpdate() {
    HitEntity* target = player.get();
    if (animState != AnimationState::Attack || target == nullptr) {
        return;
    }
    engine::Transform* self = transform();
    engine::Vector3 toPlayer = target->transform()->position() - self->position();
    // Turning stays level, so a player standing higher or lower does not tilt the enemy; the
    // length test below skips a direction that has become zero.
    toPlayer.y = 0.0f;
    if (toPlayer.sqrMagnitude() > 0.0f) {
        self->SetRotation(engine::Quaternion::Slerp(self->rotation(),
                                                    engine::Quaternion::LookRotation(toPlayer),
                                                    engine::Time::deltaTime() * 10.0f));
    }
}

void EnemyAI::OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                    const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                    float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Being hit makes later chases choose Run instead of Walk.
    Aggresive = true;
}

void EnemyAI::OnDie() {
    HitEntity::OnDie();
    animState = AnimationState::Dead;
    // Called here because Update returns before its own call once Dead is set, so the death clip
    // would otherwise not start.
    UpdateAnimState();
    if (auto* collider = GetComponent<engine::Collider>()) {
        // With its collider off, the corpse no longer blocks movement or takes physics hits.
        collider->SetEnabled(false);
    }
    if (agent) {
        agent->SetEnabled(false);
    }
    ++corpseCounter();
    // Starts the corpse's lifetime at the moment of death.
    deadTimeout = 0.0f;
}

} // namespace Game::Character::Extras
