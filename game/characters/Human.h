#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/AttackState.h"
#include "game/characters/HitEntity.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/weapons/RangedWeapon.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

class RagdollDrowning;
class Transformer;
class WeaponController;

namespace Game::Character::CharacterController {

class AnimationController;

// The humanoid body: a hit entity with an animation controller, a weapon holder and a skinned
// model it can swap for a ragdoll (a knock-down it gets up from, or death). Vehicles and
// bodies running into it hurt and knock it down, so does being flung too fast; it drowns,
// steps, swims, drops pick-ups when killed and alarms the NPCs around when hit.
class Human : public HitEntity, public IInitable {
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr float VelocityTreshold = 35.0f;
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 22.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float lowInputMultiplier = 4.0f;
    static constexpr int MinPlayerHealthToHealthPack = 50;

    // The numbers of the layers "Character" and "BigDynamic"; -1 until found.
    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    Human() = default;
    // A copy starts with no ragdoll out and makes its own tick on creation.
    Human(const Human& other);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Initialization(bool setUpHealth, bool registerIManager) override;
    void Drowning(float waterHeight, float drowningDamageMult) override;
    void OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

    // Taken from and returned to a pool.
    void Init() override;
    void DeInit() override;
    virtual engine::Rigidbody* MainRigidbody();
    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector,
                                  bool isDrowning);
    // The full swap; initRagdoll is the ragdoll put out (null when none could be).
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll,
                                  bool isDrowning);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const engine::Collision& collision);
    virtual void VelocityCheck();

    void InitializationWithoutHPAndAnimator();
    void SetRootModel(engine::GameObject* model) { rootModel = model; }
    void ClearCurrentRagdoll();
    void SlowUpdate() { VelocityCheck(); }

    // Counted protections: several holders may raise them at once.
    [[nodiscard]] bool RDCollInvul() const { return rdCollInvul; }
    void SetRDCollInvul(bool value);
    [[nodiscard]] bool RDExpInvul() const { return rdExpInvul; }
    void SetRDExpInvul(bool value);
    [[nodiscard]] bool RDFullInvul() const { return rdCollInvul && rdExpInvul; }
    void SetRDFullInvul(bool value);

    // Weapons, forwarded to the weapon holder.
    void Aim(bool status);
    void Attack();
    void Attack(HitEntity* victim);
    void Attack(const engine::Vector3& direction);
    bool ChangeTypeOfWeapon(WeaponArchetype archetype);
    void CheckReloadOnWakeUp();
    [[nodiscard]] WeaponArchetype GetWeaponType() const;
    [[nodiscard]] ::RangedWeaponType GetRangedWeaponType() const;
    [[nodiscard]] bool CheckWeaponAmmoExist() const;
    const AttackState& UpdateAttackState(bool attack);

    [[nodiscard]] static engine::Transform* GetHipsTransform(engine::GameObject* model);
    engine::Transform* GetHips();
    engine::Transform* GetMetarig();
    [[nodiscard]] engine::Transform* GetRagdollHips() const;
    [[nodiscard]] engine::GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
    [[nodiscard]] engine::GameObject* GetCurrentRagdoll() const { return currentRagdoll.get(); }
    [[nodiscard]] HitEntity* FindCollisionDriver(const engine::Collision& collision) const;

    [[nodiscard]] bool Remote() const { return remote; }
    void SetRemote(bool value) { remote = value; }
    [[nodiscard]] engine::GameObject* specificRagdoll() const { return specificRagdoll_.get(); }

    engine::Ptr<engine::AudioSource> AudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> footsteps;
    bool IsSwiming = false;
    bool IsDrowning = false;
    bool CanBeInWater = false;
    std::vector<std::shared_ptr<engine::AudioClip>> SwimSplashes;
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f;
    engine::Ptr<engine::ParticleSystem> WaterEffect;
    engine::Ptr<engine::GameObject> Ragdoll;
    engine::Ptr<engine::GameObject> RagdollWakeUper;
    float DestroyTime = 0.0f;
    int LayerNumber = 12;
    engine::Ptr<engine::GameObject> PickupPrefab;
    engine::Ptr<engine::GameObject> rootModel;
    bool IsTransformer = false;
    engine::Ptr<::Transformer> Transformer;
    float OnCollisionKnockingTreshold = 10.0f;
    engine::Ptr<engine::GameObject> currentRagdoll;
    engine::Ptr<::RagdollDrowning> ragdollDrowning;
    float DestroyRagdollTime = 0.0f;
    engine::Ptr<AnimationController> animController;
    engine::Ptr<::WeaponController> weaponController;
    bool rdCollInvul = false;
    int rdCollInvulCount = 0;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Vector3 lastPosition;
    engine::Vector3 velocityDamage;
    float checkSpeedTimer = 0.0f;
    engine::Ptr<engine::Rigidbody> mainRigidbody;
    engine::Ptr<engine::Transform> metarig;
    engine::Ptr<engine::Transform> hips;
    AttackState attackState;
    bool rdExpInvul = false;
    int rdExpInvulCount = 0;

private:
    void PoseRagdollPart(engine::Transform* ragdollPart, engine::Transform* modelPart);
    [[nodiscard]] bool IsPlayer() const;

    engine::Ptr<engine::GameObject> specificRagdoll_;
    bool remote = false;
};

} // namespace Game::Character::CharacterController
