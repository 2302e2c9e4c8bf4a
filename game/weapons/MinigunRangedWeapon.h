#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/RangedWeapon.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A gun that spins its barrel up before it fires: while its holder keeps asking, the spin
// grows by CrankingCounter a second and the answer is Idle until it passes RotateToShooting.
// A second past the cooldown after the last shot it spins down again.
class MinigunRangedWeapon : public RangedWeapon {
public:
    void DeInit() override;
    [[nodiscard]] RangedAttackState GetRangedAttackState() override;
    void FixedUpdate() override;

    // The barrel.
    engine::Ptr<engine::GameObject> RotatedObject;
    // Its up axis is the spin axis.
    engine::Ptr<engine::Transform> RotationAxisY;
    float RotateToShooting = 10.0f;
    float CrankingCounter = 1.0f;
    // Degrees of barrel turn a physics step; also the spin level.
    float currentRotateSpeed = 0.0f;
};
