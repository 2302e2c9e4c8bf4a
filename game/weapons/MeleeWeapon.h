#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/AttackStates.h"
#include "game/weapons/Weapon.h"

#include <vector>

class MeleeDamageTrigger;

// A weapon that strikes: each attack animation opens a damage window on its trigger, from a
// fifth of the animation's length to its end. The player's attack-speed stat shortens the
// delay and the animations, and never lengthens them again.
class MeleeWeapon : public Weapon {
public:
    using MeleeAttackState = Game::Character::CharacterController::MeleeAttackState;

    static constexpr int AlarmRange = 5;

    enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

    struct MeleeAnim {
        MeleeAttackState AnimationState = MeleeAttackState::None;
        engine::Ptr<MeleeDamageTrigger> DamageTrigger;
        // Seconds.
        float AnimationLength = 0.0f;
    };

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    void Start() override;
    void Init() override;
    void DeInit() override;
    // A melee weapon strikes only through its animation (MeleeAttack).
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const engine::Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // The animation to play now: Idle during the cooldown, None without animations, else a
    // random one.
    [[nodiscard]] virtual MeleeAttackState GetMeleeAttackState();
    // Opens the damage window of every animation of that state.
    void MeleeAttack(int attackState);
    // The damage and its copy in every trigger.
    void SetDamage(float damage);
    // Applies a higher attack-speed stat of the player.
    void UpdateStats(HitEntity* player);
    void InitUpgrades();
    void UpdateDelay(float attackSpeed);
    void DamageTriggerActivator(bool on);
    void HitAlarm();

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;
    int animationRandom = 0;
    // The attack-speed stat applied now.
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    float baseDelay = 0.0f;
    std::vector<float> animationsLength;
    EntityHandle player;
};
