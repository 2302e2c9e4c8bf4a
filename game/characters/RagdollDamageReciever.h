#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

namespace engine {
class Collision;
class GameObject;
class Rigidbody;
} // namespace engine

class RagdollStatus;

// A ragdoll bone that takes damage: hits go to the ragdoll's health, scaled for the bone, and
// push the whole ragdoll; hard impacts hurt it as collisions.
class RagdollDamageReciever : public Game::Character::CharacterController::HitEntity {
public:
    using DamageType = Game::Character::CharacterController::DamageType;

    static constexpr float OnCollisionKnockingTreshold = 6.0f;
    static constexpr float MaxVelocityCounter = 15.0f;
    static inline float AppliedForceReducer = 20.0f;
    static inline int TerrainLayerNumber = -1;
    static inline int SimpleStaticObjectLayerNumber = -1;
    static inline int ComplexStaticObjectLayerNumber = -1;
    static inline int WaterLayerNumber = -1;
    // A player's ragdoll ignores contacts with characters.
    static constexpr int CharacterLayerNumber = 13;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override {}
    // The chest sensor goes back to its pool.
    void DeInit();

    // The bone's speed.
    [[nodiscard]] float Magnitude() const;
    [[nodiscard]] engine::Rigidbody* BodyPartRigidbody() const;

    engine::Ptr<RagdollStatus> RdStatus;
    engine::Ptr<engine::GameObject> RecieverSensor;
    engine::Ptr<engine::Rigidbody> rigidBody;
    engine::Ptr<engine::GameObject> rootParent;
    float DamageMultiplier = 1.0f;
};
