/*
 * Flies a helicopter's rigidbody to a hover point near the camera's target and shoots at that
 * target from there. Init binds the body and mounts pooled weapons, and nothing moves before it or
 * after DeInit. Each physics step first turns the surroundings into inputs between -1 and 1, then
 * turns those inputs into forces, tilt and torque. The two halves meet only in the fields, so the
 * order of calls in FixedUpdate matters. Forces and tilt angles build up over steps and fade once
 * their input is zero.
 */
#include "game/ai/HelicopterPolice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Mathf;
using engine::Vector3;
using DamageType = Game::Character::CharacterController::DamageType;

constexpr float AltitudeRayLift = 0.15f;
constexpr float AltitudeRayLength = 500.0f;
// Added to the helicopter's radius both when it looks for obstacles around itself and when it
// tests a new hover point, so an accepted point does not itself trigger a detour over the same
// ground.
constexpr float ObstacleMargin = 2.0f;
constexpr float HoverPointSlack = 10.0f;
constexpr float ShootRangeMargin = 10.0f;

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The ground's distance below a point, when the ray meets it.
bool HeightAboveGround(const Vector3& from, int mask, float& height) {
    // The ray starts a little higher so that a point lying on the ground still meets it. The lift
    // is part of the result: 20 m up reads as 20.15. On a miss the height is left untouched, and
    // KeepAltitude relies on that.
    const Vector3 origin = from + Vector3::up * AltitudeRayLift;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, Vector3::down, hit, AltitudeRayLength, mask)) {
        return false;
    }
    height = Vector3::Distance(origin, hit.point);
    return true;
}

// Gives null when the prefab, the mount point or the pool is missing, and callers then go without
// that weapon. The mount point doubles as the muzzle, so shots start from there.
template <class W> W* Mount(W* prefab, engine::GameObject* point) {
    if (prefab == nullptr || point == nullptr || !PoolManager::Exists()) {
        return nullptr;
    }
    engine::Transform* at = point->transform();
    W* weapon = PoolManager::Instance().GetFromPool(prefab, at->position(), at->rotation());
    weapon->transform()->SetParent(at, true);
    weapon->Muzzle = at;
    return weapon;
}

} // namespace

void HelicopterPolice::Init(engine::Rigidbody* rootBody) {
    if (!targetObj) {
        FollowCameraTarget();
    }
    // These three must be set before MountWeapons, which takes the mount points from the
    // helicopter and makes the vehicle's status the owner of the shots.
    MainRigidbody = rootBody;
    drivHelicopter = rootBody != nullptr ? rootBody->GetComponent<DrivableHelicopter>() : nullptr;
    vehilStatus =
        rootBody != nullptr ? rootBody->GetComponentInChildren<VehicleStatus>(true) : nullptr;
    if (drivHelicopter) {
        drivHelicopter->ColdStartEngine();
    }
    RefreshProbePoints();
    MountWeapons();
    // 60 m to the west of the target (of the pilot while there is none).
    const Vector3 from = targetObj ? targetObj->position() : transform()->position();
    pointToAttck = from + Vector3::left * randeAttack * 2.0f;
    currentLook = pointToAttck;
    // The starting point lies at twice the attack range, so it only gives a first heading and a
    // real hover point is searched for from the first step.
    searchPointToAttack = true;
    initialization = true;
    if (!AudioSource) {
        AudioSource = GetComponent<engine::AudioSource>();
    }
}

// The flag stops FixedUpdate, which would otherwise go on steering for a pilot that has given up
// its body.
void HelicopterPolice::DeInit() {
    UnmountWeapons();
    MainRigidbody = nullptr;
    drivHelicopter = nullptr;
    vehilStatus = nullptr;
    initialization = false;
    engine::Log::Info("DeInit");
}

void HelicopterPolice::MountWeapons() {
    DrivableHelicopter* helicopter = drivHelicopter.get();
    if (helicopter == nullptr) {
        return;
    }
    // A pilot mounts one pair: what a previous use left is taken off first.
    UnmountWeapons();
    if (RangedWeapon* minigun = Mount(MinigunPrefab.get(), helicopter->MinigunPoint.get())) {
        minigunInstance = minigun;
        minigun->Init();
        minigun->SetWeaponOwner(vehilStatus.get());
        // A pooled weapon may still carry handlers from an earlier use, so the events are emptied
        // before this pilot's are added; otherwise a hit could be dealt twice.
        minigun->PerformAttackEvent.Clear();
        minigun->PerformAttackEvent.Add(this, &HelicopterPolice::MinigunAttackSound);
        minigun->InflictDamageEvent.Clear();
        minigun->InflictDamageEvent.Add(this, &HelicopterPolice::MinigunHit);
        minigun->SetScatterCalculateFromMuzzle(true);
    }
    launcherPoints = helicopter->RocketsPoints;
    engine::GameObject* firstPoint = launcherPoints.empty() ? nullptr : launcherPoints[0].get();
    if (RangeWeaponProjectile* launcher = Mount(LauncherPrefab.get(), firstPoint)) {
        launcherInstance = launcher;
        launcher->Init();
        launcher->SetWeaponOwner(vehilStatus.get());
        // Its rockets deal their own damage.
        launcher->PerformAttackEvent.Clear();
        launcher->InflictDamageEvent.Clear();
        launcher->SetScatterCalculateFromMuzzle(true);
    }
}

// Handlers are removed and the weapon is shut down before it returns to the pool, so the next
// owner does not call into this pilot. A second call finds both fields null and does nothing.
void HelicopterPolice::UnmountWeapons() {
    for (RangedWeapon* weapon :
         {minigunInstance.get(), static_cast<RangedWeapon*>(launcherInstance.get())}) {
        if (weapon == nullptr) {
            continue;
        }
        weapon->PerformAttackEvent.Clear();
        weapon->InflictDamageEvent.Clear();
        weapon->DeInit();
        if (PoolManager::Exists()) {
            PoolManager::Instance().ReturnToPool(weapon);
        }
    }
    minigunInstance = nullptr;
    launcherInstance = nullptr;
}

// When the camera or its target is missing, the previous target is kept.
void HelicopterPolice::FollowCameraTarget() {
    using Game::Character::CameraManager;
    if (CameraManager* camera = CameraManager::Instance();
        camera != nullptr && camera->CameraTarget) {
        targetObj = camera->CameraTarget;
    }
}

void HelicopterPolice::FixedUpdate() {
    if (!initialization) {
        return;
    }
    FollowCameraTarget();
    engine::Rigidbody* body = MainRigidbody.get();
    if (!targetObj || body == nullptr) {
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    // The detour flag comes first because the altitude and the steering both read it. KeepAltitude
    // runs before the hover point is renewed, so it works with the point and the hover state of
    // the previous step.
    ByPassBarrier();
    KeepAltitude();
    FindPointToAttack();
    FollowToPointAttack();
    // This holds back only the flight forces; choosing a point, braking over it and shooting have
    // already happened above.
    if (avaibleToFly) {
        body->SetUseGravity(false);
        VerticalControl(step);
        TiltControl(step);
        HorizontralRotateControl();
    }
}

void HelicopterPolice::RefreshProbePoints() {
    const engine::Transform* own = transform();
    const Vector3 position = own->position();
    Cabina = position + own->forward() * radiusHelicopter;
    Stern = position - own->forward() * radiusHelicopter;
    LeftBoard = position - own->right() * radiusHelicopter;
    RightBoard = position + own->right() * radiusHelicopter;
}

// Any ground layer within the radius plus 2 m counts as an obstacle, and the answer is a climb:
// full lift, and no horizontal input unless the hover point is already reached.
void HelicopterPolice::ByPassBarrier() {
    isDetour = engine::Physics::CheckSphere(transform()->position(),
                                            radiusHelicopter + ObstacleMargin, GroundLayerMask);
}

void HelicopterPolice::KeepAltitude() {
    if (isDetour) {
        verticalMovementInput = 1.0f;
        return;
    }
    // Nothing below within reach: the last height holds.
    HeightAboveGround(transform()->position(), GroundLayerMask, currentHeight);
    // Cruising uses the set altitude. While hovering, the hover point's own height above the
    // ground replaces it, unless the ray finds no ground there.
    float pointHeight = altitudeNavigation;
    if (isSuspended) {
        HeightAboveGround(pointToAttck, GroundLayerMask, pointHeight);
    }
    deltaAltitude = pointHeight - currentHeight;
    // Full lift is asked for from 10 m of error on and less below that: wanted 25 and measured 20
    // gives 0.5.
    verticalMovementInput = std::clamp(deltaAltitude, -10.0f, 10.0f) / 10.0f;
}

void HelicopterPolice::FindPointToAttack() {
    // Aims 1 m above the target's position, so that the ground the target stands on does not block
    // the line.
    const Vector3 aim = targetObj->position() + Vector3::up;
    if (searchPointToAttack) {
        // One random point on the sphere is tried per step. A rejected one leaves the old point in
        // force and the search goes on in the next step.
        const Vector3 candidate = aim + engine::Random::onUnitSphere() * randeAttack;
        if (!engine::Physics::Linecast(aim, candidate, GroundLayerMask) &&
            !engine::Physics::CheckSphere(candidate, radiusHelicopter + ObstacleMargin,
                                          GroundLayerMask)) {
            pointToAttck = candidate;
            currentLook = candidate;
            searchPointToAttack = false;
        }
    }
    // Judged anew each step because the target moves. With a range of 30 the point holds up to 40
    // m from the target, and only while no ground lies between them.
    searchPointToAttack = engine::Physics::Linecast(pointToAttck, aim, GroundLayerMask) ||
                          Vector3::Distance(pointToAttck, aim) > randeAttack + HoverPointSlack;
}

void HelicopterPolice::FollowToPointAttack() {
    // The probe points must match the current pose, since comparing their distances tells on which
    // side the hover point lies.
    RefreshProbePoints();
    const Vector3 position = transform()->position();
    const float d = HorizontalDistance(position, pointToAttck);
    const float cabin = HorizontalDistance(Cabina, pointToAttck);
    const float stern = HorizontalDistance(Stern, pointToAttck);
    const float left = HorizontalDistance(LeftBoard, pointToAttck);
    const float right = HorizontalDistance(RightBoard, pointToAttck);
    // The reach is generous: a weapon range of 50 and a radius of 5 open fire within 65 m.
    if (Vector3::Distance(position, targetObj->position()) <
        weaponShootRange + ShootRangeMargin + radiusHelicopter) {
        Fire();
    }
    engine::Rigidbody* body = MainRigidbody.get();
    if (d < radiusHelicopter) {
        currentLook = targetObj->position();
        // Bleeds off speed over the point. A radius of 5 and a step of 0.02 s remove a tenth of
        // the velocity per step.
        body->SetVelocity(Vector3::Lerp(body->velocity(), Vector3::zero,
                                        radiusHelicopter * engine::Time::fixedDeltaTime()));
        isSuspended = true;
        // A point to the right is nearer to the right board and gives a negative input, which
        // TiltControl turns into a push to the right. The divisor of 100 keeps this gentle: 3 m
        // off gives 0.03.
        zAccelerationInput = std::clamp(left > right ? -d : d, -100.0f, 100.0f) / 100.0f;
        xAccelerationInput = 0.0f;
    } else if (isDetour) {
        xAccelerationInput = 0.0f;
        zAccelerationInput = 0.0f;
    } else {
        currentLook = pointToAttck;
        isSuspended = false;
        // A point nearer to the stern gives a negative input, so the helicopter backs towards it.
        // From 10 m on the input is full; at 6 m it is 0.6.
        xAccelerationInput = std::clamp(cabin > stern ? -d : d, -10.0f, 10.0f) / 10.0f;
        zAccelerationInput = 0.0f;
    }
}

// The kind of target picks the weapon: the minigun for a player, rockets for a vehicle. Another
// kind, or no hit entity at all, draws no fire.
void HelicopterPolice::Fire() {
    HitEntity* target = targetObj->GetComponentInChildren<HitEntity>();
    if (auto* player = dynamic_cast<Game::Character::CharacterController::Player*>(target)) {
        if (RangedWeapon* minigun = minigunInstance.get()) {
            minigun->Attack(vehilStatus.get(), player);
        }
    } else if (auto* vehicle = dynamic_cast<VehicleStatus*>(target)) {
        ShootLauncher(vehicle);
    }
}

void HelicopterPolice::ShootMinigun(HitEntity* target) {
    if (RangedWeapon* minigun = minigunInstance.get()) {
        minigun->Attack(vehilStatus.get(), target);
    }
}

void HelicopterPolice::ShootLauncher(HitEntity* target) {
    RangeWeaponProjectile* launcher = launcherInstance.get();
    if (launcher == nullptr) {
        return;
    }
    if (!launcherPoints.empty()) {
        // Advances before firing, so with two points and an index of 0 the rockets leave from 1,
        // 0, 1 and so on. An empty entry keeps the muzzle of the shot before.
        ++currentLauncherPointIndex;
        if (currentLauncherPointIndex >= static_cast<int>(launcherPoints.size())) {
            currentLauncherPointIndex = 0;
        }
        if (engine::GameObject* point =
                launcherPoints[static_cast<std::size_t>(currentLauncherPointIndex)].get()) {
            launcher->Muzzle = point->transform();
        }
    }
    launcher->Attack(vehilStatus.get(), target);
}

void HelicopterPolice::VerticalControl(float step) {
    const float input = verticalMovementInput;
    float& force = verticalForce;
    // Force builds up only in the direction it already has, or from near zero. A reversed input
    // first brakes in the last branch; since that fading never quite reaches zero, anything below
    // about 0.05 counts as zero here.
    if (input != 0.0f &&
        (Mathf::Sign(input) == Mathf::Sign(force) || Mathf::Round(force * 10.0f) == 0.0f)) {
        force += VerticalMovementVelocity * input;
    } else if (input == 0.0f) {
        force = Mathf::Lerp(force, 0.0f, step);
    } else {
        force = Mathf::Lerp(force, 0.0f, step * static_cast<float>(VerticalMovementBrakeForce));
    }
    force = std::clamp(force, -MaxVerticalVelocity, MaxVerticalVelocity);
    engine::Rigidbody* body = MainRigidbody.get();
    // At the ceiling the input is overruled with the strongest downward force, which stays in the
    // field and has to be braked off afterwards.
    if (body->transform()->position().y >= MaximumHelicopterY) {
        force = -MaxVerticalVelocity;
    }
    body->AddForce(body->transform()->up() * force, engine::ForceMode::Acceleration);
}

void HelicopterPolice::TiltControl(float step) {
    // The x input pitches the helicopter and drives it along its forward axis, while the z input
    // rolls it and drives it sideways with the opposite sign.
    xTiltAngle =
        std::clamp(xTiltAngle + xAccelerationInput * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zTiltAngle =
        std::clamp(zTiltAngle + zAccelerationInput * TiltAngleSpeed, -MaxTiltAngle, MaxTiltAngle);
    zForce = std::clamp(zForce + SideMovementForce * xAccelerationInput, -MaximumSideForce,
                        MaximumSideForce);
    xForce = std::clamp(xForce - SideMovementForce * zAccelerationInput, -MaximumSideForce,
                        MaximumSideForce);
    // Without input the tilt levels out and the push fades by the step's share, 2 percent at a
    // step of 0.02 s, instead of stopping at once.
    if (xAccelerationInput == 0.0f) {
        xTiltAngle = Mathf::LerpAngle(xTiltAngle, 0.0f, step);
        zForce = Mathf::Lerp(zForce, 0.0f, step);
    }
    if (zAccelerationInput == 0.0f) {
        zTiltAngle = Mathf::LerpAngle(zTiltAngle, 0.0f, step);
        xForce = Mathf::Lerp(xForce, 0.0f, step);
    }
    engine::Rigidbody* body = MainRigidbody.get();
    engine::Transform* bodyTransform = body->transform();
    // The yaw is read back and kept, because it belongs to the torque in HorizontralRotateControl.
    bodyTransform->SetLocalEulerAngles(
        Vector3(xTiltAngle, bodyTransform->localEulerAngles().y, zTiltAngle));
    Vector3 push = bodyTransform->TransformDirection(Vector3(xForce, 0.0f, zForce));
    // The height belongs to VerticalControl, so the part of the push that the tilt turns up or
    // down is dropped.
    push.y = 0.0f;
    body->AddForce(push, engine::ForceMode::Acceleration);
}

void HelicopterPolice::HorizontralRotateControl() {
    engine::Rigidbody* body = MainRigidbody.get();
    const Vector3 p = body->transform()->InverseTransformPoint(currentLook);
    // A look point at the pilot itself has no bearing.
    const float length = p.magnitude();
    if (length < 1.0e-4f) {
        return;
    }
    // The torque follows the sideways share of the direction: a look point 3 m to the right and 4
    // m ahead gives 3/5 of TorqueForce, and one straight ahead gives none.
    body->AddRelativeTorque(Vector3(0.0f, TorqueForce * p.x / length, 0.0f),
                            engine::ForceMode::Force);
}

void HelicopterPolice::MinigunAttackSound(Weapon* weapon) {
    weapon->PlayAttackSound(AudioSource.get());
}

// The minigun's damage reaches its victim through this handler, as bullet damage of the weapon's
// own amount. The owner is passed on so that the victim knows who shot.
void HelicopterPolice::MinigunHit(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                  const Vector3& hitPos, const Vector3& hitVector,
                                  float defenceReduction) {
    if (weapon == nullptr || victim == nullptr) {
        return;
    }
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}
