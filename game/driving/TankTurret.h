#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/JointTypes.h"

namespace engine {
class GameObject;
class HingeJoint;
class Rigidbody;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class RangeWeaponProjectile;

// The turret moves the player's tank gun and the autopilot's share: arming the launcher,
// turning the turret body on its hinge, pitching the barrel within its limits, the launch's
// kick and putting it all away again. Each gun keeps its own tuning and decides when to aim
// and fire.
namespace TankTurret {

// A pooled launcher hung under the muzzle, owned by `owner`, with no attack listeners yet;
// null without a pool, a template or a muzzle.
RangeWeaponProjectile* MountLauncher(engine::GameObject* launcherPrefab, engine::GameObject* muzzle,
                                     Game::Character::CharacterController::HitEntity* owner);

// Limits the hinge to ±`limitDegrees` (kept in `limits`) or frees it.
void ConfigureHinge(engine::HingeJoint* hinge, bool useLimits, int limitDegrees,
                    engine::JointLimits& limits);

// Torques the turret body towards `aim` and returns the steer, the aim's sideways share.
float TurnTowards(const engine::Transform& tower, engine::Rigidbody* turret, int torque,
                  const engine::Vector3& aim);

// Slerps the barrel by `t` towards `aim`, then holds its pitch within the elevation limits.
void PitchBarrelTowards(engine::Transform& barrel, const engine::Vector3& aim, float t,
                        float minElevation, float maxElevation);

// A launch: its sound, the flash at `flashAt`, the turret's kick back and the reload.
void Launched(RangeWeaponProjectile& launcher, engine::Transform& flashAt,
              engine::Rigidbody* turret, const engine::Transform* tower, int kickForce);

// Stops the launcher, raises the barrel and returns the launcher to its pool.
void Dismount(RangeWeaponProjectile* launcher, engine::Transform* barrel, float maxElevation);

} // namespace TankTurret
