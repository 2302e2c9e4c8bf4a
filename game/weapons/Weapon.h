#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/weapons/WeaponNameList.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

// Which ammunition container a weapon uses.
enum class AmmoTypes {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    火箭 = 5,
    归位火箭 = 6,
    手雷 = 7,
    电池 = 8,
    高压电池 = 9,
    医疗包 = 10,
    生化枪 = 11,
};

void Reflect(engine::TypeBuilder<AmmoTypes>& type);

// A weapon. For now what the bodies read of it and the attack entry points, which do nothing
// here; the weapon kinds fill them in.
class Weapon : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    virtual void Attack(HitEntity* owner);
    virtual void Attack(HitEntity* owner, const engine::Vector3& direction);
    virtual void Attack(HitEntity* owner, HitEntity* victim);

    [[nodiscard]] virtual bool IsOnCooldown() const { return false; }

    WeaponArchetype Archetype = WeaponArchetype::Melee;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    // Seconds between two attacks.
    float AttackDelay = 0.5f;
    engine::Vector2 AimOffset;
    float AttackDistance = 1.0f;
};
