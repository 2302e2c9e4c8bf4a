/*
 * Decides what a blast does to each collider it reaches. GetExplodableType sorts the collider into
 * a kind and hands back the matching component; Explode takes that pair and damages, throws or
 * pushes the target. Bodies go through ExplodeHitEntity, which uses the explosion's own list of
 * entities to hurt each one once per blast, then Throw picks the push by the entity's class. The
 * position, direction, force and damage are read from the Explosion's current fields, so these
 * must be set for the target before Explode is called.
 */
#include "game/combat/CombatExplosionHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Human.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/StatsManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/npc/RagdollMark.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/Explosion.h"

#include <algorithm>
#include <memory>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;
using PlayerBody = Game::Character::CharacterController::Player;

// Null when there is no player manager, so callers must allow for having no player at all.
HitEntity* ThePlayer() {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->Player.get() : nullptr;
}

// Several colliders can lead to one entity, so without this test a body would take the damage once
// per collider.
bool AlreadyHit(const Explosion& explosion, const HitEntity* entity) {
    return std::any_of(explosion.explodedEntities.begin(), explosion.explodedEntities.end(),
                       [entity](const EntityHandle& each) { return each.get() == entity; });
}

// Thrown only when the blast throws: humans and NPCs onto their ragdolls, ragdolls and
// vehicles by their rigid bodies.
void Throw(Explosion& explosion, HitEntity* entity) {
    // The added up vector gives some lift even to a level blast: direction (1, 0, 0), force 10 and
    // multiplier 2 make (20, 1, 0).
    const Vector3 throwForce =
        explosion.currentDirection * explosion.currentForce * explosion.ForceMultipliers.human +
        Vector3::up;
    // The first class that matches ends the throw, even when its own conditions refuse it: a dead
    // human is not tried as anything else.
    if (auto* human = dynamic_cast<Human*>(entity)) {
        if (!human->IsDead() && !human->RDExpInvul()) {
            human->ReplaceOnRagdoll(true, throwForce, false);
        }
        return;
    }
    if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity)) {
        if (!npc->IsDead() && npc->Ragdollable) {
            npc->ReplaceOnRagdoll(true, throwForce);
        }
        return;
    }
    if (auto* ragdoll = dynamic_cast<RagdollStatus*>(entity)) {
        explosion.ExplodeRigidbody(ragdoll, explosion.ForceMultipliers.ragdoll);
        return;
    }
    // The push goes to the root vehicle's main body, not to the part that was hit; without a root
    // or a body there is nothing to move.
    if (auto* vehicle = dynamic_cast<VehicleStatus*>(entity)) {
        DrivableVehicle* root = vehicle->RootVehicle();
        engine::Rigidbody* body = root != nullptr ? root->MainRigidbody() : nullptr;
        if (body == nullptr) {
            return;
        }
        const float m = dynamic_cast<DrivableTank*>(root) != nullptr
                            ? explosion.ForceMultipliers.hevyVehicle
                            : explosion.ForceMultipliers.car;
        const Vector3 direction = explosion.currentDirection;
        // The random share of lift, 0.3 to 1, makes equal blasts toss vehicles differently.
        const Vector3 force = (direction + Vector3::up * engine::Random::Range(0.3f, 1.0f)) *
                              explosion.currentForce * m;
        // The spin axis is level and square to the blast, and flips when the blast points
        // downward. Direction (1, 0, 0) crossed with up is (0, 0, 1), turned here to (0, 0, -1). A
        // blast straight up has a zero cross product and gives no spin. The torque is scaled by
        // mass, while the force above is not.
        const float turn = direction.y < 0.0f ? 1.0f : -1.0f;
        const Vector3 torque = Vector3::Cross(direction, Vector3::up) * turn *
                               explosion.currentForce * m * body->mass();
        explosion.ExplodeRigidbody(body, force, torque);
    }
}

// Common path for whole bodies and body parts. A blocked entity is not recorded, so the same blast
// may try it again through another collider.
void ExplodeHitEntity(Explosion& explosion, HitEntity* entity) {
    if (entity == nullptr || !entity->isActiveAndEnabled() || AlreadyHit(explosion, entity) ||
        explosion.TargetIsBlocked(explosion.currentTargetPos)) {
        return;
    }
    HitEntity* initiator = explosion.explosionInitiator.get();
    const HitEntity* player = ThePlayer();
    // A blast with no known initiator spares the player as well. Returning here skips the throw
    // too, not just the damage.
    if (entity == player && (initiator == nullptr || initiator == player)) {
        // The player is hurt only by blasts others cause.
        return;
    }
    // Damage comes before the throw, so the IsDead tests in Throw see the entity as the hit left
    // it.
    entity->OnHit(explosion.DamageType, initiator, explosion.currentDamage,
                  explosion.currentTargetPos, explosion.currentDirection, 0.0f);
    explosion.explodedEntities.emplace_back(entity);
    if (explosion.ChangeHumanOnRagdoll) {
        Throw(explosion, entity);
    }
}

} // namespace

// Ownership of the new hooks passes to the base class's Install.
void CombatExplosionHooks::Install() {
    ExplosionHooks::Install(std::make_unique<CombatExplosionHooks>());
}

// True only while a Player marked IsTransformer has a Transformer in the middle of its change; a
// missing link anywhere in that chain gives false.
bool CombatExplosionHooks::PlayerTransforming() const {
    const auto* body = dynamic_cast<const PlayerBody*>(ThePlayer());
    const ::Transformer* transformer =
        body != nullptr && body->IsTransformer ? body->Transformer.get() : nullptr;
    return transformer != nullptr && transformer->transformating;
}

// The order of the tests matters: a body part can itself be a HitEntity, so it is looked for
// first, or its damage would not be rerouted to the whole body. On None the target is left null.
ExplodableTypes CombatExplosionHooks::GetExplodableType(engine::Collider* collider,
                                                        engine::Component*& target) const {
    target = nullptr;
    engine::GameObject* object = collider != nullptr ? collider->gameObject() : nullptr;
    if (object == nullptr) {
        return ExplodableTypes::None;
    }
    if ((target = object->GetComponent<PseudoDynamicObject>()) != nullptr) {
        return ExplodableTypes::PDO;
    }
    if ((target = object->GetComponent<BodyPartDamageReciever>()) != nullptr) {
        return ExplodableTypes::BodyPartDMGReceiver;
    }
    if ((target = object->GetComponent<HitEntity>()) != nullptr) {
        return ExplodableTypes::HitEntity;
    }
    if ((target = object->GetComponent<RagdollMark>()) != nullptr) {
        return ExplodableTypes::Ragdoll;
    }
    return ExplodableTypes::None;
}

// The casts are unchecked, so type and target must come from the same GetExplodableType call.
void CombatExplosionHooks::Explode(Explosion& explosion, ExplodableTypes type,
                                   engine::Component* target) const {
    switch (type) {
    case ExplodableTypes::HitEntity:
        ExplodeHitEntity(explosion, static_cast<HitEntity*>(target));
        break;
    case ExplodableTypes::BodyPartDMGReceiver:
        // A part with no RerouteEntity passes null, which ExplodeHitEntity ignores.
        ExplodeHitEntity(explosion,
                         static_cast<BodyPartDamageReciever*>(target)->RerouteEntity.get());
        break;
    case ExplodableTypes::PDO:
        // Props are not HitEntities and never enter the exploded list; only the blocking test
        // guards them.
        if (!explosion.TargetIsBlocked(explosion.currentTargetPos)) {
            // The push is the blast's; the prop is not spun.
            static_cast<PseudoDynamicObject*>(target)->ReplaceOnDynamic(
                explosion.currentDirection * explosion.currentForce *
                    explosion.ForceMultipliers.PDO,
                Vector3::zero);
        }
        break;
    case ExplodableTypes::Ragdoll:
        // A wake-up controller under the blast itself would be paused; the blown ragdoll's own
        // is left to get it up as usual.
        if (auto* wakeUper = explosion.GetComponentInChildren<RagdollWakeUper>()) {
            wakeUper->SetRagdollWakeUpStatus(false);
        }
        // Only a push: this branch deals no damage and makes no blocking test.
        explosion.ExplodeRigidbody(target, explosion.ForceMultipliers.ragdoll);
        break;
    case ExplodableTypes::None:
    case ExplodableTypes::Rigidbody:
        break;
    }
}

void CombatExplosionHooks::Hit(HitEntity* victim,
                               Game::Character::CharacterController::DamageType damageType,
                               HitEntity* owner, float damage, const Vector3& hitPos,
                               const Vector3& hitVector, float defenceReduction) const {
    if (victim != nullptr) {
        victim->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    }
}

// Owners that are not the player, null included, get the neutral factor 1. A stat other than
// ExplosionDamageMult reads the force multiplier.
float CombatExplosionHooks::PlayerStat(const HitEntity* owner, ExplosionStat stat) const {
    const auto* body = dynamic_cast<const PlayerBody*>(owner);
    if (body == nullptr) {
        return 1.0f;
    }
    using Game::Character::Stats::StatsList;
    return body->stats.GetPlayerStat(stat == ExplosionStat::ExplosionDamageMult
                                         ? StatsList::ExplosionDamageMult
                                         : StatsList::ExplosionForceMult);
}
