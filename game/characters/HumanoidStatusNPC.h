#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/BaseStatusNPC.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace Game::Character {
class CharacterWaterSensor;
}

class RagdollWakeUper;

// The health of a humanoid NPC. Knocked down, it swaps its animated body for a pooled ragdoll
// posed as the body was (one that gets up again, or a corpse); it drowns, reports crimes
// against it and counts the player's kills.
class HumanoidStatusNPC : public BaseStatusNPC {
public:
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr const char* HipsPath = "metarig/hips";
    // A boss drowns this many times faster.
    static constexpr float BossDrowningCounter = 100.0f;

    HumanoidStatusNPC() = default;
    HumanoidStatusNPC(const HumanoidStatusNPC& other);

    void Awake() override;
    void Drowning(float waterHeight, float counter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;
    void Init() override;
    void DeInit() override;
    void OnCollisionSpecific(const engine::Collision* collision) override;

    virtual void ReplaceOnRagdoll(bool canWakeUp);
    // The same, then the ragdoll's hips are pushed by forceVector.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector);
    // A ragdoll that keeps `health` gets up while it has any left.
    virtual void ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll);
    // initedRagdoll is the ragdoll put out, null when none was.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll);
    // The ragdoll's "metarig/hips", or none without a ragdoll.
    [[nodiscard]] engine::Transform* GetRagdollHips() const;

    engine::Ptr<Game::Character::CharacterWaterSensor> WaterSensor;
    bool Ragdollable = true;
    engine::Ptr<engine::GameObject> Ragdoll;
    float RagdollDestroyTime = 0.0f;
    engine::Ptr<engine::GameObject> RagdollWakeUper;
    bool IsTransformer = false;
    float LastWaterHeight = 0.0f;
    engine::Ptr<engine::GameObject> currentRagdoll;
    engine::Ptr<::RagdollWakeUper> currentWakeUper;
    engine::Vector3 ragdollStartVelocity;
    static inline int SmallDynamicLayerNumber = -1;

private:
    void CopyTransformRecurse(engine::Transform* source, engine::Transform* target);
};
