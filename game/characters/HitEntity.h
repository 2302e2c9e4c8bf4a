#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Defence.h"
#include "game/core/Faction.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/WeaponNameList.h"

#include <memory>

namespace engine {
class Collider;
}

namespace Game::Character::CharacterController {

enum class HitEffectType { Blood = 0, Sparks = 1 };

// Base of everything that can be hurt or killed. All damage arrives through OnHit, which
// applies the Defence, lowers Health, fires the callbacks, shows the hit effect and kills the
// entity when its health runs out.
class HitEntity : public engine::Component {
public:
    using HealthChagedEvent = engine::Delegate<void(HitEntity* disturber)>;
    using AliveStateChagedEvent = engine::Delegate<void()>;
    using ApplyDamage = engine::Delegate<void(float damage, HitEntity* owner)>;

    HitEntity() = default;
    // A copy gets its own health object; callbacks are not copied.
    HitEntity(const HitEntity& other);

    void Awake() override;

    virtual void Initialization(bool setUpHealth, bool registerIManager);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The only way damage is applied. defenceReduction is armour piercing.
    virtual void OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                       const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                       float defenceReduction);
    virtual void SpecifficEffect(const engine::Vector3& hitPos);
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    virtual void OnDie();

    [[nodiscard]] bool DeadByDamage(float damage) const { return damage >= Health->Current; }
    [[nodiscard]] bool IsDead() const { return Dead; }
    // The aim-point offset in world axes of the entity's rotation.
    [[nodiscard]] engine::Vector3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(const engine::Vector3& offset) { NpcShootVectorOffset = offset; }

    CharacterController::Faction Faction = CharacterController::Faction::NoneFaction;
    engine::Ptr<engine::Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false;
    engine::Vector3 LastHitVector;
    float LastDamage = 0.0f;
    engine::Ptr<HitEntity> LastHitOwner;
    CharacterController::DamageType LastDamageType = CharacterController::DamageType::Instant;
    bool IsInWater = false;
    // Shared with another entity when handed over (a robot and its vehicle form).
    std::shared_ptr<Stats::CharacterStat> Health =
        std::make_shared<Stats::CharacterStat>("Health", 100.0f, 0.0f);
    bool Dead = false;
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    CharacterController::Defence Defence;
    float ExperienceForAKill = 100.0f;
    engine::Vector3 NpcShootVectorOffset;
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;
    ApplyDamage DamageEvent;
};

} // namespace Game::Character::CharacterController
