/*
 * Gates a ranged gun's shots behind barrel spin. State queries, including the one made inside
 * PrepareAttack, raise currentRotateSpeed, and once it passes the threshold the base class
 * decides. FixedUpdate turns the barrel by the same value and drains it when lastAttackTime is old
 * enough.
 */
#include "game/weapons/MinigunRangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void MinigunRangedWeapon::DeInit() {
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    Discharge();
    currentRotateSpeed = 0.0f;
}

MinigunRangedWeapon::RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = engine::Time::time();
    if (RotatedObject && RotationAxisY && currentRotateSpeed <= RotateToShooting) {
        currentRotateSpeed += engine::Time::deltaTime() * CrankingCounter;
        // Holds off the drain in FixedUpdate while the barrel is still winding up.
        lastAttackTime = engine::Time::time();
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::FixedUpdate() {
    if (currentRotateSpeed <= 0.0f) {
        return;
    }
    if (engine::GameObject* barrel = RotatedObject.get()) {
        if (const engine::Transform* axis = RotationAxisY.get()) {
            barrel->transform()->Rotate(axis->up(), currentRotateSpeed, engine::Space::World);
        } else {
            barrel->transform()->Rotate(engine::Vector3::right, currentRotateSpeed);
        }
    }
    if (engine::Time::time() - lastAttackTime > AttackDelay + 1.0f) {
        currentRotateSpeed -= engine::Time::deltaTime() * CrankingCounter;
    }
}
