#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/AttackState.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <vector>

namespace engine {
class AudioSource;
class Transform;
} // namespace engine

class BaseNPC;
class WeaponForSmartHumanoidNPC;

// The weapon holder of a combat NPC, on its combat brain's template: the weapons of a pooled
// kit hung on the NPC's hands, the weapon in use, the attack record its animation driver
// reads every frame, and the strikes and shots the animation hooks ask for at their moment.
class SmartHumanoidWeaponController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using AttackState = Game::Character::CharacterController::AttackState;

    void OnEnable() override;
    void Update() override;

    // From the combat brain's start: takes the NPC's kit from its pool and picks the first
    // weapon (the only one whatever it is, else a gun, else a melee weapon).
    void Init(BaseNPC* npc);
    // The weapon put away and the kit back in its pool.
    void DeInit();

    // The same record every frame, reset first.
    AttackState& UpdateAttackState(bool attack);
    // For Ranged the gun must still have a round.
    [[nodiscard]] bool HaveWeaponWithArchetype(WeaponArchetype type) const;
    // A gun in hand has a round; anything else counts as loaded.
    [[nodiscard]] bool CheckCurrentWeaponAmmoExist() const;
    // True when the weapon in hand has the archetype, else the first listed weapon of it
    // (skipping dry guns) is taken; a single weapon never changes.
    bool ActivateWeaponByType(WeaponArchetype type);
    void ChangeWeapon(Weapon* weapon);
    // Records the victim of the next attacks.
    void Attack(HitEntity* entity);
    // The weapon in hand attacks the recorded victim on behalf of the NPC.
    void InvokedAttack();
    void AttackWithWeapon() { InvokedAttack(); }
    void MeleeWeaponAttack(int attackState);
    void HideWeapon();
    void ShowWeapon();
    // A dry cartridge is refilled at once when the NPC comes back.
    void CheckReloadOnWakeUp();

    [[nodiscard]] Weapon* CurrentWeapon() const { return currentWeapon.get(); }
    [[nodiscard]] WeaponArchetype CurrentArchetype() const;
    [[nodiscard]] HitEntity* ControllerOwner() const { return controllerOwner.get(); }
    [[nodiscard]] WeaponForSmartHumanoidNPC* CurrentInitedWeapons() const;
    [[nodiscard]] const AttackTargetParameters& AttackTarget() const {
        return attackTargetParameters;
    }

    bool DebugLog = false;
    engine::Ptr<engine::AudioSource> WeaponAudio;
    std::vector<engine::Ptr<Weapon>> Weapons;

private:
    void InitWeapon(Weapon* weapon);
    void DeInitWeapon();
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    void RechargeStartedEvent(Weapon* weapon);
    static void MakeShotFlash(engine::Transform* muzzle, ShotSFXType type);

    EntityHandle controllerOwner;
    engine::Ptr<WeaponForSmartHumanoidNPC> usingWeapons;
    engine::Ptr<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    engine::Ptr<Weapon> currentWeapon;
    AttackTargetParameters attackTargetParameters;
    // The recorded victim, read as none once its object is gone.
    EntityHandle attackVictim;
    AttackState attackState;
};
