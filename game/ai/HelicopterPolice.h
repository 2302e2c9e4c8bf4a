#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class HitEntity;
}

class DrivableHelicopter;
class RangedWeapon;
class RangeWeaponProjectile;
class VehicleStatus;
class Weapon;

// The pilot of a police helicopter, pooled and parented under the helicopter by traffic. Each
// physics step it picks a hovering point about randeAttack from the camera's target, flies
// there at a steady height above the ground, hovers facing the target, climbs away from
// nearby obstacles, and fires a mounted minigun at the player on foot or rockets at the
// player's vehicle. It drives the body itself with accelerations and a yaw torque.
class HelicopterPolice : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Started by traffic with the helicopter's main body. Without a camera target yet the
    // pilot waits for one.
    void Init(engine::Rigidbody* rootBody);
    // Back to the pool: the mounted weapons go back to theirs, so a reused pilot mounts one
    // pair.
    void DeInit();
    void FixedUpdate() override;

    void ShootMinigun(HitEntity* target);
    // The next launch point in turn (advanced before use), then a rocket at the target.
    void ShootLauncher(HitEntity* target);

    // Tuning.
    float TiltAngleSpeed = 1.0f;
    float MaxTiltAngle = 30.0f;
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.0f;
    int VerticalMovementBrakeForce = 6;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.0f;
    float TorqueForce = 200000.0f;
    float altitudeNavigation = 15.0f;
    float MaximumHelicopterY = 200.0f;
    float radiusHelicopter = 8.0f;
    float randeAttack = 30.0f;
    float weaponShootRange = 60.0f;
    // Off: the body falls and no flight control runs.
    bool avaibleToFly = true;

    engine::Ptr<RangedWeapon> MinigunPrefab;
    engine::Ptr<RangeWeaponProjectile> LauncherPrefab;
    int GroundLayerMask = 0;
    engine::Ptr<engine::AudioSource> AudioSource;

    // Run-time state.
    engine::Ptr<engine::Rigidbody> MainRigidbody;
    engine::Ptr<DrivableHelicopter> drivHelicopter;
    engine::Ptr<VehicleStatus> vehilStatus;
    engine::Ptr<RangedWeapon> minigunInstance;
    engine::Ptr<RangeWeaponProjectile> launcherInstance;
    std::vector<engine::Ptr<engine::GameObject>> launcherPoints;
    int currentLauncherPointIndex = 0;
    engine::Ptr<engine::Transform> targetObj;
    engine::Vector3 pointToAttck;
    engine::Vector3 currentLook;
    engine::Vector3 Cabina;
    engine::Vector3 Stern;
    engine::Vector3 LeftBoard;
    engine::Vector3 RightBoard;
    bool searchPointToAttack = false;
    bool isSuspended = false;
    bool isDetour = false;
    bool initialization = false;
    float verticalMovementInput = 0.0f;
    float xAccelerationInput = 0.0f;
    float zAccelerationInput = 0.0f;
    float verticalForce = 0.0f;
    float xTiltAngle = 0.0f;
    float zTiltAngle = 0.0f;
    float xForce = 0.0f;
    float zForce = 0.0f;
    float currentHeight = 0.0f;
    float deltaAltitude = 0.0f;

private:
    void MountWeapons();
    void UnmountWeapons();
    void RefreshProbePoints();
    void ByPassBarrier();
    void KeepAltitude();
    void FindPointToAttack();
    void FollowToPointAttack();
    void Fire();
    void VerticalControl(float step);
    void TiltControl(float step);
    void HorizontralRotateControl();
    // The camera's target when there is one, else the one known.
    void FollowCameraTarget();
    void MinigunAttackSound(Weapon* weapon);
    void MinigunHit(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                    const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                    float defenceReduction);
};
