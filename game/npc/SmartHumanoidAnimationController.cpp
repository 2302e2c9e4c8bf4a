/*
 * Drives a humanoid NPC's body and animator from a movement input. Init borrows the NPC's
 * animator, rigid body, collider and transform and attaches to the animator's callbacks; DeInit
 * hands them back. Each Move copies the body's velocity, turns the NPC, checks the ground, picks
 * the friction, adjusts the copy, updates the animator parameters and writes the copy back. On the
 * ground the horizontal speed comes from root motion through AnimatorMove, in the air from the
 * input.
 */
#include "game/npc/SmartHumanoidAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCAnimatorHooks.h"
#include "game/weapons/Explosion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::RangedAttackState;

constexpr float Epsilon = std::numeric_limits<float>::epsilon();

// The animator's parameters and the tags this controller reads, resolved once.
struct ParameterNames {
    int ForceGet = engine::Animator::StringToHash("ForceGet");
    int Strafe = engine::Animator::StringToHash("Strafe");
    int StrafeDir = engine::Animator::StringToHash("StrafeDir");
    int Forward = engine::Animator::StringToHash("Forward");
    int IsMoving = engine::Animator::StringToHash("IsMoving");
    int Turn = engine::Animator::StringToHash("Turn");
    int OnGround = engine::Animator::StringToHash("OnGround");
    int DoMelee = engine::Animator::StringToHash("DoMelee");
    int DoSmash = engine::Animator::StringToHash("DoSmash");
    int RangedWeaponType = engine::Animator::StringToHash("RangedWeaponType");
    int RangedWeaponShoot = engine::Animator::StringToHash("RangedWeaponShoot");
    int RangedWeaponRecharge = engine::Animator::StringToHash("RangedWeaponRecharge");
    int Melee = engine::Animator::StringToHash("Melee");
    int MeleeWeaponType = engine::Animator::StringToHash("MeleeWeaponType");
    int VehicleType = engine::Animator::StringToHash("VehicleType");
    int DeadInCar = engine::Animator::StringToHash("DeadInCar");
    int StartInCar = engine::Animator::StringToHash("StartInCar");
    int PlayerTag = engine::GameObject::TagNumber("Player");
    int RobotTag = engine::GameObject::TagNumber("Robot");
    int BossTag = engine::GameObject::TagNumber("Boss");
};

// Built on the first call, so the hashes and tag numbers are not looked up during static
// initialization.
const ParameterNames& Names() {
    static const ParameterNames names;
    return names;
}

// Wrapped in a function so the holder exists whenever the installer runs. It stays empty until
// then, and HasRobotInFront checks for that.
std::function<int()>& ShootingLayerMask() {
    static std::function<int()> mask;
    return mask;
}

} // namespace

void SmartHumanoidAnimationController::InstallShootingLayerMask(std::function<int()> mask) {
    ShootingLayerMask() = std::move(mask);
}

// The NPC must not be null. The references are only borrowed, and Move does nothing until they are
// set here.
void SmartHumanoidAnimationController::Init(BaseNPC* npc) {
    controlledAnimator = npc->NPCAnimator;
    rbody = npc->NPCRigidbody;
    mainCollider = npc->RootModel ? npc->RootModel->GetComponent<engine::Collider>() : nullptr;
    rootTransform = npc->transform();
    // The animator's hooks reach only its own object.
    NPCAnimatorHooks* forwarder = npc->GetComponent<NPCAnimatorHooks>();
    // A forwarder left by an earlier Init is reused, so taking the same NPC over again does not
    // add a second one.
    if (forwarder == nullptr) {
        forwarder = npc->gameObject()->AddComponent<NPCAnimatorHooks>();
    }
    forwarder->Driver = this;
    forwarder->SetEnabled(true);
    hooks = forwarder;
}

// Puts the body back to gravity on, root motion on and no friction material, since Move changes
// all three. This has to come before the references are cleared. Each is checked first, as Init
// may have found none.
void SmartHumanoidAnimationController::DeInit() {
    if (NPCAnimatorHooks* forwarder = hooks.get()) {
        forwarder->SetEnabled(false);
        forwarder->Driver = nullptr;
    }
    hooks = nullptr;
    if (rbody) {
        rbody->SetUseGravity(true);
    }
    if (controlledAnimator) {
        controlledAnimator->SetApplyRootMotion(true);
    }
    if (mainCollider) {
        mainCollider->SetSharedMaterial(nullptr);
    }
    controlledAnimator = nullptr;
    rbody = nullptr;
    mainCollider = nullptr;
    rootTransform = nullptr;
}

bool SmartHumanoidAnimationController::CantMove() const {
    const engine::Animator* animator = controlledAnimator.get();
    // ForceGet is set through StartInCar and cleared by ForceGetOutReset near the end of the
    // get-out. An animator without a controller has no parameters to read, so that is tested first
    // and counts as free to move.
    return animator != nullptr && animator->runtimeAnimatorController() != nullptr &&
           animator->GetBool(Names().ForceGet);
}

// The order of the steps matters. The turn amount must be worked out before it is applied, and
// CheckGround decides the ground state that the friction, velocity and animator steps read. Those
// steps change the velocity copy, not the body's own, because the copy overwrites the body's
// velocity at the end.
void SmartHumanoidAnimationController::Move(const Input& newInput) {
    engine::Animator* animator = controlledAnimator.get();
    if (animator == nullptr || !rootTransform) {
        return;
    }
    input = newInput;
    lookPos = newInput.LookPos;
    engine::Rigidbody* body = rbody.get();
    velocity = body != nullptr ? body->velocity() : Vector3::zero;
    ConvertInput();
    TurnTowardsLook();
    ApplyTurn();
    CheckGround();
    SetFriction();
    HandleVelocity();
    UpdateAnimator();
    if (body != nullptr) {
        body->SetVelocity(velocity);
    }
}

void SmartHumanoidAnimationController::ConvertInput() {
    // In the NPC's own frame z is ahead and x is to the right, so atan2 gives the signed turn in
    // radians. Input straight to the right gives turn 1.57, forward 0 and strafe 1; input straight
    // ahead gives 0, 1 and 0.
    const Vector3 local = rootTransform->InverseTransformDirection(input.CamMove);
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // While aiming, forward and strafe follow InputMove directly, but the turn amount still comes
    // from CamMove.
    if (input.AttackState.Aim) {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }
}

void SmartHumanoidAnimationController::TurnTowardsLook() {
    // An NPC moving forward or back steers by its move alone. Pure sideways movement has a forward
    // amount near zero, so it still turns toward the look point.
    if (std::fabs(forwardAmount) >= 0.01f) {
        return;
    }
    const Vector3 local =
        rootTransform->InverseTransformDirection(lookPos - rootTransform->position());
    const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    if (std::fabs(angle) > AutoTurnThresholdAngle) {
        // The turn amount is in radians, as the move's own.
        turnAmount += (angle + AutoTurnSpeed * 0.001f) * engine::Mathf::Deg2Rad;
    }
}

void SmartHumanoidAnimationController::ApplyTurn() {
    // The turn speed goes from the stationary value at forward 0 to the moving value at forward 1.
    // It is in degrees per second for each radian of turn: turn 0.5 at speed 180 over 0.02 s gives
    // 1.8 degrees.
    const float speed = engine::Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, forwardAmount);
    const float degrees = turnAmount * speed * engine::Time::deltaTime();
    if (degrees == 0.0f) {
        return;
    }
    const engine::Quaternion turned =
        rootTransform->rotation() * engine::Quaternion::AngleAxis(degrees, Vector3::up);
    // The transform is turned along with the body because later steps of the same Move, such as
    // the obstacle ray in CheckGround, read the facing from it.
    rootTransform->SetRotation(turned);
    if (engine::Rigidbody* body = rbody.get()) {
        body->SetRotation(turned);
    }
}

void SmartHumanoidAnimationController::CheckGround() {
    engine::Rigidbody* body = rbody.get();
    // Starting a little above the root lets the ray still meet a surface the root touches or has
    // sunk slightly into.
    const Vector3 origin = rootTransform->position() + Vector3::up * 0.1f;
    const int count = engine::Physics::RaycastNonAlloc(origin, Vector3::down, currentHits, 10.5f,
                                                       GroundLayerMask);
    groundHits.assign(currentHits.begin(), currentHits.begin() + count);
    // The hits come in no guaranteed order; sorting lets the loop below stop at the nearest solid
    // one.
    std::sort(groundHits.begin(), groundHits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                  return a.distance < b.distance;
              });
    // Remembered before the reset below, so that a landing can be told from standing.
    const bool wasOnGround = onGround;
    const float verticalSpeed = velocity.y;
    // A fast fall or rise keeps the ground state of the frame before.
    if (std::fabs(verticalSpeed) >= CheckGroundVerticalSpeed) {
        return;
    }
    // Airborne with gravity on is assumed until a solid hit proves otherwise.
    onGround = false;
    if (body != nullptr) {
        body->SetUseGravity(true);
    }
    for (const engine::RaycastHit& hit : groundHits) {
        // Triggers are volumes that hold nothing up, so the search goes on past them.
        if (hit.collider == nullptr || hit.collider->isTrigger()) {
            continue;
        }
        onGround = true;
        // The body is drawn to the ground only when it is not rising, so an upward move is not
        // cancelled, and only when nothing on the ground layers is within 0.4 ahead.
        if (verticalSpeed <= 0.0f && body != nullptr &&
            !engine::Physics::Raycast(rootTransform->position(), rootTransform->forward(), 0.4f,
                                      GroundLayerMask)) {
            body->SetPosition(Vector3::MoveTowards(body->position(), hit.point,
                                                   engine::Time::deltaTime() * GroundStickyEffect));
            // Keeps the heading and drops any tilt, so the NPC stays upright.
            body->SetRotation(
                engine::Quaternion::Euler(0.0f, rootTransform->eulerAngles().y, 0.0f));
        }
        if (body != nullptr) {
            body->SetUseGravity(false);
        }
        break;
    }
    // Runs once per landing, with the speed read before HandleVelocity zeroes it. The early return
    // above keeps that speed below CheckGroundVerticalSpeed.
    if (!wasOnGround && onGround) {
        OnFallImpactCallback.Invoke(std::fabs(verticalSpeed));
    }
}

void SmartHumanoidAnimationController::SetFriction() {
    engine::Collider* collider = mainCollider.get();
    if (collider == nullptr) {
        return;
    }
    const bool still = input.CamMove.magnitude() < Epsilon;
    // High friction keeps an idle NPC from sliding on a slope; without friction a moving or
    // airborne one does not catch on what it touches.
    collider->SetSharedMaterial(onGround && still ? HighFrictionMaterial : ZeroFrictionMaterial);
}

void SmartHumanoidAnimationController::HandleVelocity() {
    const float dt = engine::Time::deltaTime();
    if (onGround) {
        velocity.y = 0.0f;
        // With input, x and z are left as they are, because root motion supplies them through
        // AnimatorMove. Without input they are zeroed so the NPC does not drift.
        if (input.CamMove.magnitude() < Epsilon) {
            velocity.x = 0.0f;
            velocity.z = 0.0f;
        }
        return;
    }
    // The target keeps the current vertical speed, so steering in the air does not alter the fall.
    // With AirControl 2 and a step of 0.02 s, 4% of the gap is closed.
    const Vector3 target(input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed);
    velocity = Vector3::Lerp(velocity, target, AirControl * dt);
    if (engine::Rigidbody* body = rbody.get()) {
        body->SetUseGravity(true);
        // Normal gravity already acts on the body, so only the part beyond it is added; a
        // multiplier of 1 adds nothing.
        body->AddForce(engine::Physics::gravity() * (GravityMultiplier - 1.0f));
    }
}

// Relies on Move having checked the animator, and on the ground state and amounts set by the steps
// before it.
void SmartHumanoidAnimationController::UpdateAnimator() {
    engine::Animator* animator = controlledAnimator.get();
    const float dt = engine::Time::deltaTime();
    const AttackState& attack = input.AttackState;
    const bool robot = IsTagged(Names().RobotTag);
    const bool boss = IsTagged(Names().BossTag);
    animator->SetApplyRootMotion(onGround);
    animator->SetBool(Names().Strafe, attack.Aim);
    animator->SetFloat(Names().StrafeDir, strafeAmount);
    // The last two arguments damp the change, so the value eases toward its target instead of
    // jumping.
    animator->SetFloat(Names().Forward, forwardAmount, 0.1f, dt);
    animator->SetBool(Names().IsMoving, std::fabs(strafeAmount) >= 0.1f || forwardAmount > 0.1f ||
                                            forwardAmount < -0.1f);
    if (!attack.Aim) {
        animator->SetFloat(Names().Turn, turnAmount, 0.1f, dt);
    }
    animator->SetBool(Names().OnGround, onGround);
    animator->SetSpeed(AnimSpeedMultiplier);
    // Cleared on each call and raised again below only while a melee attack is requested, so the
    // flag does not outlast the request.
    animator->SetBool(Names().DoMelee, false);
    if (robot || boss) {
        animator->SetBool(Names().DoSmash, false);
    }
    // Melee takes precedence: the ranged parameters are written only when no melee attack is
    // requested.
    if (attack.MeleeAttackState == MeleeAttackState::None) {
        animator->SetInteger(Names().RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
        animator->SetBool(Names().RangedWeaponShoot,
                          attack.RangedAttackState == RangedAttackState::Shoot);
        animator->SetBool(Names().RangedWeaponRecharge,
                          attack.RangedAttackState == RangedAttackState::Recharge);
        return;
    }
    animator->SetBool(Names().DoMelee, true);
    // With a smash template, a boss always smashes, while a robot does so only when no player or
    // robot is close ahead and otherwise uses its ordinary melee attack.
    if ((robot && SmashPrefab && !HasRobotInFront()) || (boss && SmashPrefab)) {
        animator->SetBool(Names().DoSmash, true);
        return;
    }
    animator->SetInteger(Names().Melee, static_cast<int>(attack.MeleeAttackState));
    animator->SetInteger(Names().MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
}

void SmartHumanoidAnimationController::StartInCar(int vehicleType, bool force, bool driverDead) {
    engine::Animator* animator = controlledAnimator.get();
    if (animator == nullptr) {
        return;
    }
    animator->SetInteger(Names().VehicleType, vehicleType);
    animator->SetBool(Names().ForceGet, force);
    animator->SetBool(Names().DeadInCar, driverDead);
    // Fired last, so the transition it starts already sees this call's vehicle type and flags.
    // With force set, CantMove holds the NPC until ForceGet is cleared.
    animator->SetTrigger(Names().StartInCar);
}

void SmartHumanoidAnimationController::Smash(
    HitEntity* owner, const std::vector<engine::GameObject*>& ignoredObjects) {
    if (!SmashPrefab) {
        return;
    }
    engine::Transform* t = transform();
    // The blast appears one unit ahead of this controller's object, with the same rotation.
    engine::GameObject* blast = PoolManager::Instance().GetFromPool(
        SmashPrefab.get(), t->position() + t->forward(), t->rotation());
    if (blast == nullptr) {
        return;
    }
    if (auto* explosion = blast->GetComponent<::Explosion>()) {
        explosion->Init(owner, ignoredObjects);
    } else {
        engine::Log::Error("SmartHumanoidAnimationController: smash template '" +
                           SmashPrefab->name() + "' has no Explosion");
        // A copy without the component could not be set up as a blast, so it goes straight back to
        // the pool.
        PoolManager::Instance().ReturnToPool(blast);
    }
}

bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const std::function<int()>& mask = ShootingLayerMask();
    // With no mask installed nothing counts as in front, so a robot that has a smash template
    // smashes.
    if (!mask) {
        return false;
    }
    const engine::Transform* t = transform();
    engine::RaycastHit hit;
    // The ray starts 3 units up and reaches 5 ahead. Only the first thing hit counts, so an
    // obstacle on the mask's layers hides a robot behind it.
    if (!engine::Physics::Raycast(t->position() + Vector3::up * 3.0f, t->forward(), hit, 5.0f,
                                  mask())) {
        return false;
    }
    const engine::GameObject* object = hit.collider->gameObject();
    return object->CompareTag(Names().PlayerTag) || object->CompareTag(Names().RobotTag);
}

void SmartHumanoidAnimationController::AnimatorMove() {
    engine::Animator* animator = controlledAnimator.get();
    engine::Rigidbody* body = rbody.get();
    if (animator == nullptr || body == nullptr) {
        return;
    }
    // The rotation is taken in the air too, while the velocity below is replaced only on the
    // ground, leaving an airborne body to HandleVelocity.
    body->SetRotation(animator->rootRotation());
    const float dt = engine::Time::deltaTime();
    // A zero time step would divide by zero below.
    if (onGround && dt > 0.0f) {
        // Turns the clip's displacement into a speed: 0.04 units in 0.02 s at multiplier 1 gives 2
        // units per second. The vertical part is then dropped, so a clip cannot lift the body.
        Vector3 moved = animator->deltaPosition() * MoveSpeedMultiplier / dt;
        moved.y = 0.0f;
        body->SetVelocity(moved);
    }
}

void SmartHumanoidAnimationController::AnimatorIK(int) {
    engine::Animator* animator = controlledAnimator.get();
    if (animator == nullptr) {
        return;
    }
    animator->SetLookAtWeight(LookAtWeights.weight, LookAtWeights.bodyWeight,
                              LookAtWeights.headWeight, LookAtWeights.eyesWeight,
                              LookAtWeights.clampWeight);
    if (const engine::Transform* target = LookTarget.get()) {
        // The target overrides the point given to Move. Storing it means that if the target goes
        // away, the NPC keeps looking at its last place until the next Move.
        lookPos = target->position();
    }
    animator->SetLookAtPosition(lookPos);
}

bool SmartHumanoidAnimationController::IsTagged(int tagNumber) const {
    return gameObject()->CompareTag(tagNumber);
}
