#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/HitEntity.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>

namespace engine {
class Collision;
}

class BaseNPC;

// The health of an NPC body. A hit alarms the NPCs around, cars and falls hurt it, a body
// flung too fast falls over, and at death it drops a pick-up and goes back to its pool.
class BaseStatusNPC : public Game::Character::CharacterController::HitEntity, public IInitable {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using DamageType = Game::Character::CharacterController::DamageType;

    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float MinVelocityToFall = 8.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

    BaseStatusNPC() = default;
    // A copy makes its own slow update on creation.
    BaseStatusNPC(const BaseStatusNPC& other);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    // Taken from the pool: full health, registered.
    void Init() override;
    void DeInit() override {}
    // Hurt nearby or alarmed by the registry: the NPC's root reacts.
    virtual void OnStatusAlarm(HitEntity* disturber);
    // A knock-down by a collision, or without one by a fall too fast.
    virtual void OnCollisionSpecific(const engine::Collision* collision);
    virtual void DropPickup();

    engine::Ptr<::BaseNPC> BaseNPC;
    bool canDropEnergy = false;
    bool isTransformer = false;
    static inline int bigDynamicLayerNumber = -1;

protected:
    // The part of OnDie every NPC shares: the registry and callbacks, the drop, the pool.
    void DieAndReturn();

private:
    void SpeedCheck();

    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Vector3 lastPosition;
    float checkSpeedTimer = 0.0f;
};
