/*
 * Carries out a whole blast within one Init call. Init sets the values, and Blast notes the
 * initiator, emits the visual effect, works through the colliders in range and returns the object
 * to its pool. ExplosionProcess describes one target at a time in the current fields and passes
 * this object to the hooks' Explode, so those values belong to a target only until the loop moves
 * on.
 */
#include "game/weapons/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/weapons/ExplosionHooks.h"
#include "game/weapons/ExplosionSFX.h"

#include <algorithm>

void Explosion::Init(HitEntity* initiator, const Ignored& ignoredGameObjects) {
    if (ExplosionHooks::Get().PlayerTransforming()) {
        // Not set off, yet still handed back: a copy kept out would be lost to its pool.
        PoolManager::Instance().ReturnToPool(gameObject());
        return;
    }
    Blast(initiator, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     const Ignored& ignoredGameObjects) {
    // MaxForce is not set here and stays as this copy last had it.
    MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    Blast(initiator, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     float explosionForce, const Ignored& ignoredGameObjects) {
    MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    MaxForce = explosionForce;
    Blast(initiator, ignoredGameObjects);
}

void Explosion::Blast(HitEntity* initiator, const Ignored& ignoredGameObjects) {
    explosionInitiator = EntityHandle(initiator);
    currentMaxDamage = MaxDamage;
    IgnoredObjects.assign(ignoredGameObjects.begin(), ignoredGameObjects.end());
    ++Fired;
    if (ExplosionSFX* effects = ExplosionSFX::Instance()) {
        effects->Emit(transform()->position(), ExplosionFxPrefab.get());
    } else {
        engine::Log::Warning("Explosion: no ExplosionSFX in the scene, the blast goes off unseen");
    }
    ExplosionProcess(ignoredGameObjects);
    // State that belongs to one blast is cleared before the pool takes the object, because the
    // next user gets the same fields. IgnoredObjects and Fired are kept as a record of the last
    // blast and the number made.
    oldLayersList.clear();
    explosionInitiator = EntityHandle();
    PoolManager::Instance().ReturnToPool(gameObject());
}

void Explosion::ExplosionProcess(const Ignored& ignoredGameObjects) {
    const engine::Vector3 centre = transform()->position();
    const float range = ExplosionRange;
    ExplosionHooks& hooks = ExplosionHooks::Get();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(centre, range, AffectedLayerMask.value)) {
        if (collider == nullptr || (!ignoredGameObjects.empty() &&
                                    OneOfThem(ignoredGameObjects, collider->gameObject()))) {
            continue;
        }
        // Distance is measured to the nearest point of the bounds, not to the target's centre, so
        // a large target counts by its near side.
        currentTargetPos = collider->bounds().ClosestPoint(centre);
        const engine::Vector3 offset = currentTargetPos - centre;
        currentDistance = offset.magnitude();
        currentDirection = offset.normalized();
        // Falls off linearly: with range 10 and a target 4 away, k is 0.6, so a damage of 100
        // becomes 60 and a force of 1000 becomes 600. A range of zero gives 0 and avoids the
        // division.
        const float k = range > 0.0f ? 1.0f - currentDistance / range : 0.0f;
        currentForce = MaxForce * k;
        currentDamage = currentMaxDamage * k;
        engine::Component* target = nullptr;
        const ExplodableTypes type = hooks.GetExplodableType(collider, target);
        if (type != ExplodableTypes::None && target != nullptr) {
            hooks.Explode(*this, type, target);
        }
    }
    explodedEntities.clear();
}

bool Explosion::OneOfThem(const Ignored& ignoredGameObjects, const engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    // Descendants of a listed object are spared too, so naming the root of a character covers the
    // colliders on its children.
    return std::any_of(
        ignoredGameObjects.begin(), ignoredGameObjects.end(), [object](engine::GameObject* each) {
            return each != nullptr &&
                   (each == object || object->transform()->IsChildOf(each->transform()));
        });
}

bool Explosion::TargetIsBlocked(const engine::Vector3& targetPos) const {
    return engine::Physics::Linecast(transform()->position(), targetPos,
                                     ExplosionBlockerLayerMask.value);
}

void Explosion::ExplodeRigidbody(engine::Component* component, float multiplier) {
    // A current force of 600 with a multiplier of 0.5 gives an impulse of 300 away from the
    // centre.
    ExplodeRigidbody(component, currentDirection * currentForce * multiplier,
                     engine::Vector3::zero);
}

void Explosion::ExplodeRigidbody(engine::Component* component, const engine::Vector3& force,
                                 const engine::Vector3& torgue) {
    // The blocker test uses the current target's point, not the component's position, so this must
    // be called while ExplosionProcess is on that target.
    if (component == nullptr || TargetIsBlocked(currentTargetPos)) {
        return;
    }
    auto* body = component->GetComponent<engine::Rigidbody>();
    if (body == nullptr || body->mass() < MinMassToBeExploded) {
        return;
    }
    // An impulse changes velocity by force over mass at once: 600 on a mass of 60 adds 10 units
    // per second, whatever the time step.
    body->AddForce(force, engine::ForceMode::Impulse);
    if (torgue != engine::Vector3::zero) {
        body->AddTorque(torgue, engine::ForceMode::Impulse);
    }
}
