#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/Effect.h"
#include "game/weapons/ForceMultipliers.h"
#include "game/weapons/Weapon.h"

#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

// A pooled blast: taken from the pool of its template, placed, started, and back in the pool
// before Init returns. It hurts and pushes everything in its sphere at once, less with the
// distance to each target's bounds, nothing behind a blocker.
class Explosion : public Effect {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Ignored = std::vector<engine::GameObject*>;

    static constexpr float MinMassToBeExploded = 4.5f;

    // With the blast's own damage, range and force. While the player's robot transforms it
    // goes back to its pool without a blast.
    void Init(HitEntity* initiator, const Ignored& ignoredGameObjects);
    // These set the values they are given, which the next user of this copy then keeps.
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              const Ignored& ignoredGameObjects);
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              const Ignored& ignoredGameObjects);

    // Something on the blocker layers lies between the centre and targetPos.
    [[nodiscard]] bool TargetIsBlocked(const engine::Vector3& targetPos) const;
    // The current target's push times multiplier, without torque.
    void ExplodeRigidbody(engine::Component* component, float multiplier);
    // Applied as impulses to the component's rigid body, unless it is blocked or too light.
    void ExplodeRigidbody(engine::Component* component, const engine::Vector3& force,
                          const engine::Vector3& torgue);

    engine::LayerMask AffectedLayerMask;
    engine::LayerMask ExplosionBlockerLayerMask;
    engine::Ptr<engine::GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f;
    float MaxDamage = 100.0f;
    Game::Character::CharacterController::DamageType DamageType =
        Game::Character::CharacterController::DamageType::Explosion;
    float MinDamageToReplaceHumanOnRagdoll = 10.0f;
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.0f;
    Game::Character::ForceMultipliers ForceMultipliers;

    EntityHandle explosionInitiator;
    engine::Vector3 currentTargetPos;
    engine::Vector3 currentDirection;
    float currentMaxDamage = 0.0f;
    float currentForce = 0.0f;
    float currentDistance = 0.0f;
    float currentDamage = 0.0f;
    std::vector<int> oldLayersList;
    // Hit already by this blast: an entity of several colliders is hurt once.
    std::vector<EntityHandle> explodedEntities;

    // What the last blast was given to spare, and how many blasts this copy made.
    std::vector<engine::Ptr<engine::GameObject>> IgnoredObjects;
    int Fired = 0;

private:
    void Blast(HitEntity* initiator, const Ignored& ignoredGameObjects);
    void ExplosionProcess(const Ignored& ignoredGameObjects);
    [[nodiscard]] static bool OneOfThem(const Ignored& ignoredGameObjects,
                                        const engine::GameObject* object);
};
