/*
 * Drives a character's body and animator from an input record. Move is the main step: it picks the
 * animation state, turns the input into forward, strafe and turn amounts, checks the ground,
 * computes the velocity for ground or air and hands the result to the animator and the rigidbody.
 * The animator's callbacks then add root motion and the look direction. The steps share `input`,
 * `animState`, `AnimOnGround` and `velocity`, so their order in Move matters. Initialization must
 * come first, as it finds the components and hashes the parameter names.
 */
#include "game/characters/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Modes.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace Game::Character::CharacterController {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kParameterDamp = 0.1f;
constexpr float kWallAheadDistance = 0.7f;
constexpr float kHeadroomDistance = 0.7f;
// The headroom ray starts this far below the capsule's top, so of its 0.7 length 0.5 reaches above
// the head.
constexpr float kHeadroomLowering = 0.2f;
// Take-off speed for one unit of charge; `minJumpPower` is added to the charge before multiplying.
constexpr float kJumpSpeedPerCharge = 35.0f;
// Charge lost per second while a released jump is refused: a full charge of 1 is gone in about two
// thirds of a second.
constexpr float kChargeDrain = 1.5f;
constexpr float kChargeEmpty = 0.01f;
constexpr float kAirForwardNudge = 0.1f;
constexpr int kSampleEverySteps = 5;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Dropping pitch and roll keeps a body upright when it is set onto the ground.
Quaternion YawOnly(const Quaternion& rotation) {
    return Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
}

} // namespace

// ---- engine hooks ----

void AnimationController::FixedUpdate() {
    // Counts physics steps for GroundCheck, which samples the fall velocity and sets the count
    // back to 0 after five of them.
    FUCounts += 1.0f;
    if (UseSuperFly) {
        AutoResetButtonsState();
    }
}

// Applies the animation's own movement to the rigidbody, with the aim turn and the climbing motion
// handled first. While getting in or out of something the body is left alone.
void AnimationController::OnAnimatorMove() {
    if (isGetinOutState || !MainAnimator) {
        return;
    }
    engine::Rigidbody* body = rbody.get();
    if (body == nullptr) {
        return;
    }
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    const Vector3 local = t->InverseTransformDirection(lookPos - t->position());
    if (animState == AnimState::WallClimb) {
        ClimbRootMotion();
    } else if (animState == AnimState::MoveAim) {
        // The yaw is the angle from the body's forward axis to the look point: a local offset of
        // (1, 0, 1) gives 45 degrees. The smoothed variant turns by a share of it, a fifth at a
        // step of 0.02 s.
        float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
        if (input.smoothAimRotation) {
            yaw *= dt * 10.0f;
        }
        t->Rotate(Vector3::up, yaw, engine::Space::World);
        body->SetRotation(t->rotation());
    }
    if (IsSuperFlying) {
        SuperFlyMovement();
    } else {
        // The root's turn on top of the present rotation: an aim turn made above stays.
        body->SetRotation(t->rotation() * MainAnimator->deltaRotation());
        if ((AnimOnGround || PlayerSwims()) && dt > 0.0f) {
            // The animation's displacement becomes a speed: 0.1 units in 0.02 s is 5 units per
            // second. The vertical part is dropped, and the check on `dt` above prevents a
            // division by zero. In the air this is skipped, so the velocity set by Move stands.
            const Vector3 step = MainAnimator->deltaPosition() * moveSpeedMultiplier / dt;
            body->SetVelocity(Horizontal(step));
        }
    }
    // Recharging interrupts aiming. UpdateAnimator holds back the turn and crouch parameters while
    // this flag is set.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               input.AttackState.RangedAttackState != RangedAttackState::Recharge;
}

// Points the character's look at `lookPos`, with one set of weights for idling and others for
// aiming on the ground and in flight. UpdateAttackAnimation switches this off during a smash
// through `useIKLook`.
void AnimationController::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* animator = MainAnimator.get();
    if (animator == nullptr || !useIKLook) {
        return;
    }
    const LookAtWeights* weights = &advancedSettings.IdlelookAtWeights;
    engine::Vector2 offset;
    if (input.AttackState.Aim || input.AttackState.CanAttack) {
        weights = IsSuperFlying ? &advancedSettings.FlyAimlookAtWeights
                                : &advancedSettings.AimlookAtWeights;
        if (PlayerManager* players = PlayerManager::Instance()) {
            if (const ::WeaponController* holder = players->WeaponController.get()) {
                if (const Weapon* weapon = holder->currentWeapon.get()) {
                    offset = weapon->AimOffset;
                }
            }
        }
    }
    animator->SetLookAtWeight(weights->weight, weights->bodyWeight, weights->headWeight,
                              weights->eyesWeight, weights->clampWeight);
    // A look target, when set, overrides the point from the input record until the next Move
    // writes `lookPos` again.
    if (engine::Transform* target = lookTarget_.get()) {
        lookPos = target->position();
    }
    engine::Transform* t = transform();
    const float distance = Vector3::Distance(lookPos, t->position());
    // Scaling the offset by the distance keeps its angle the same near and far: an offset of 0.1
    // shifts the point by 1 unit at distance 10.
    animator->SetLookAtPosition(lookPos + (t->right() * offset.x + t->up() * offset.y) * distance);
}

// ---- set-up ----

void AnimationController::Initialization() {
    // Components come before the animator, because SetUpAnimator relies on the animator found
    // among the children and its stat update needs `player` and `isPlayer`.
    ComponentInitialize();
    SetUpAnimator();
    if (CameraManager* camera = CameraManager::Instance()) {
        if (engine::Camera* game = camera->VelixCamera.get()) {
            cameraTransform = game->transform();
        }
    }
    SimpleObjectsLH = engine::LayerMask::NameToLayer("SimpleStaticObject");
    ComplexObjectsLH = engine::LayerMask::NameToLayer("ComplexStaticObject");
    SmallDynamicLH = engine::LayerMask::NameToLayer("SmallDynamic");
}

void AnimationController::ComponentInitialize() {
    rbody = GetComponent<engine::Rigidbody>();
    if (rbody) {
        defaultDrag = rbody->drag();
    }
    coll = GetComponent<engine::Collider>();
    weaponController = GetComponent<::WeaponController>();
    player = GetComponentInParent<Player>(true);
    isPlayer = static_cast<bool>(player);
    if (!SurfaceSensor) {
        SurfaceSensor = GetComponentInChildren<Game::Character::SurfaceSensor>(true);
    }
    if (!MainAnimator) {
        MainAnimator = GetComponentInChildren<engine::Animator>(true);
    }
    // The capsule is the same collider as `coll`, seen by its real type. Its height now becomes
    // the standing height that ScaleCapsule and the headroom test work from, so this must run
    // while the capsule has its full size.
    capsule = dynamic_cast<engine::CapsuleCollider*>(coll.get());
    if (engine::CapsuleCollider* c = capsule.get()) {
        originalHeight = c->height();
        c->SetCenter(Vector3(0.0f, originalHeight * half, 0.0f));
    } else {
        engine::Log::Error(" collider cannot be cast to CapsuleCollider");
    }
    rayHitComparer = RayHitComparer();
    // The names are hashed once here so that the animator calls of each step need no strings. They
    // must match the parameter names in the animator.
    const auto hash = [](const char* name) { return engine::Animator::StringToHash(name); };
    hashes.Forward = hash("Forward");
    hashes.Turn = hash("Turn");
    hashes.Crouch = hash("Crouch");
    hashes.OnGround = hash("OnGround");
    hashes.Jump = hash("Jump");
    hashes.JumpLeg = hash("JumpLeg");
    hashes.Strafe = hash("Strafe");
    hashes.StrafeDir = hash("StrafeDir");
    hashes.Sprint = hash("Sprint");
    hashes.Reset = hash("Reset");
    hashes.Die = hash("Die");
    hashes.IsMoving = hash("IsMoving");
    hashes.IsOnWater = hash("IsOnWater");
    hashes.IsFlying = hash("IsFlying");
    hashes.UseSuperheroLandings = hash("UseSuperheroLandings");
    hashes.GroundedSpeedMultiplier = hash("GroundedSpeedMultiplier");
    hashes.DoMelee = hash("DoMelee");
    hashes.DoSmash = hash("DoSmash");
    // The melee attack's integer needs a name of its own: "DoSmash" is the smash bool.
    hashes.Melee = hash("Melee");
    hashes.MeleeWeaponType = hash("MeleeWeaponType");
    hashes.MeleeWeaponAttackSpeed = hash("MeleeWeaponAttackSpeed");
    hashes.RangedWeaponType = hash("RangedWeaponType");
    hashes.RangedWeaponShoot = hash("RangedWeaponShoot");
    hashes.RangedWeaponRecharge = hash("RangedWeaponRecharge");
    hashes.NearWall = hash("NearWall");
    hashes.Gliding = hash("Gliding");
    hashes.Flying = hash("Flying");
    hashes.ShootRopeFly = hash("ShootRopeFly");
    hashes.ShootRopeDrag = hash("ShootRopeDrag");
    hashes.RopeFail = hash("RopeFail");
    hashes.ClimbLow = hash("ClimbLow");
    hashes.ClimbMedium = hash("ClimbMedium");
    hashes.ClimbHigh = hash("ClimbHigh");
    climbingSensors = GetComponentInChildren<Game::Character::ClimbingSensors>(true);
}

void AnimationController::SetUpAnimator() {
    engine::Animator* own = GetComponent<engine::Animator>();
    // A body whose only animator sits on its model keeps the one found among the children.
    if (own != nullptr || !MainAnimator) {
        MainAnimator = own;
    }
    // The first child animator with an avatar lends it to the body's own animator, and the search
    // ends there. Without an own animator nothing is copied.
    for (engine::Animator* child : GetComponentsInChildren<engine::Animator>(true)) {
        if (child != own && child->avatar()) {
            if (own != nullptr) {
                own->SetAvatar(child->avatar());
            }
            break;
        }
    }
    UpdatePlayerStats();
}

// Leaves out SetUpAnimator, so neither the avatar is passed on nor the player stats read.
void AnimationController::InicializeWithoutDestroyChildAnimator() {
    ComponentInitialize();
}

void AnimationController::SetAnimator(engine::Animator* animator) {
    MainAnimator = animator;
}

void AnimationController::UpdatePlayerStats() {
    Player* body = player.get();
    if (!isPlayer || body == nullptr) {
        return;
    }
    // Without an upgrade table a stat reads 0: the editor values stay rather than freezing
    // the attacks and the flight.
    const float attackSpeed = body->stats.GetPlayerStat(Stats::StatsList::MeleeWeaponAttackSpeed);
    if (attackSpeed > 0.0f) {
        meleeWeaponAttackSpeedMultipler = attackSpeed;
    }
    const float m = body->stats.GetPlayerStat(Stats::StatsList::SuperFlySpeedMult);
    if (m > 0.0f) {
        // The speeds are worked out from the default values, not from the current ones, so
        // repeated updates do not add up. A multiplier of 1.5 gives 1.5 times the default for
        // flight and 0.75 times for strafing and flying backwards.
        SuperFlySpeed = SuperFlyDefaultSpeed * m;
        SuperFlyStrafeSpeed = SuperFlyDefaultSpeed * m * 0.5f;
        SuperFlyBackwardsSpeed = SuperFlyStrafeSpeed;
        SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * m;
    }
}

// ---- the locomotion step ----

void AnimationController::Move(const Input& record) {
    // The record is kept even without an animator: Reset replays it and callers read it.
    input = record;
    if (!MainAnimator) {
        return;
    }
    // The flight switch comes before the state update, which chooses between the ground and the
    // flight states by `IsSuperFlying`.
    if (isPlayer && UseSuperFly) {
        ManageSuperFlying();
    }
    UpdateAnimState();
    lookPos = input.lookPos;
    // The steps below change this working copy, and it goes back to the rigidbody only at the end
    // of Move. A velocity set directly on the body in between would be overwritten.
    velocity = rbody ? rbody->velocity() : Vector3::zero;
    UpdateMoveAmounts();
    ScaleCapsule();
    TurnBody();
    // The ground flag must be fresh here, because the choice between ground and air velocities
    // below depends on it.
    GroundCheck();
    if (!AnimOnGround && !PlayerSwims()) {
        if (!IsSuperFlying) {
            AirborneVelocities();
        }
    } else if (ShouldStickToTheGround() && !IsSuperFlying) {
        GroundedVelocities();
    }
    if (isPlayer) {
        if (EnableClimbWalls && !IsSuperFlying) {
            WallClimbCheck();
        }
        // The rope runs when enabled, or in flight when allowed there, but not in the Fly state
        // while sprinting.
        if ((useRope || (IsSuperFlying && UseRopeWhileFlying)) &&
            !(animState == AnimState::Fly && input.sprint)) {
            RopeStep();
        }
    }
    UpdateAnimator();
    if (rbody) {
        rbody->SetVelocity(velocity);
    }
}

void AnimationController::UpdateAnimState() {
    // The default state follows the flight flag, so that the switch below falls back to Fly in
    // flight and to Move otherwise.
    if (IsSuperFlying && defAnimState == AnimState::Move) {
        defAnimState = AnimState::Fly;
    } else if (!IsSuperFlying && defAnimState == AnimState::Fly) {
        defAnimState = AnimState::Move;
    }
    switch (animState) {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
        const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
        // The order sets the priority: dying beats crouching, crouching beats aiming, and with
        // none of them the default state returns. In flight the crouch input is ignored.
        if (input.die) {
            animState = AnimState::Death;
        } else if (!flying && input.crouch) {
            animState = AnimState::Crouch;
        } else if (input.AttackState.Aim) {
            animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
        } else {
            animState = defAnimState;
        }
        break;
    }
    case AnimState::Death:
        // Only a reset leads out of death here; movement and aim input have no effect on the
        // state.
        if (input.reset) {
            animState = defAnimState;
        }
        break;
    // A jump that turns into flight is handled here. Landing ends it in GroundCheck, and a fast
    // enough fall ends it in AirborneVelocities.
    case AnimState::Jump:
        if (IsSuperFlying) {
            animState = AnimState::Fly;
        }
        break;
    case AnimState::Obstacle:
    // These states are left alone here; the climb, for one, is ended by ClimbEnd.
    case AnimState::WallClimb:
    case AnimState::GetInOutVehicle:
        break;
    }
}

void AnimationController::UpdateMoveAmounts() {
    if (!input.sprint) {
        // The kept record itself is scaled, so the jump and the air steering later in this step
        // use the reduced movement too.
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    engine::Transform* t = transform();
    const Vector3 local = t->InverseTransformDirection(input.camMove);
    // When aiming, or flying without sprint, the body does not turn towards its movement: the raw
    // axes become forward and sideways motion.
    if (input.AttackState.Aim || (IsSuperFlying && !input.sprint)) {
        turnAmount = 0.0f;
        forwardAmount = input.inputMove.y;
        strafeAmount = input.inputMove.x;
    } else {
        forwardAmount = local.z;
        // The turn amount is the angle to the movement direction in radians: a local direction of
        // (1, 0, 1) gives about 0.785, and straight ahead gives 0.
        turnAmount = std::atan2(local.x, local.z);
        strafeAmount = local.x;
    }
    // With almost no forward movement the body turns after the look point, but only once the angle
    // passes the threshold. At 90 degrees and an `autoTurnSpeed` of 2 this adds 0.18.
    if (std::fabs(forwardAmount) < 0.01f) {
        const Vector3 toLook = t->InverseTransformDirection(lookPos - t->position());
        const float angle = std::atan2(toLook.x, toLook.z) * Mathf::Rad2Deg;
        if (std::fabs(angle) > advancedSettings.autoTurnThresholdAngle) {
            turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
        }
    }
}

void AnimationController::TurnBody() {
    // The aim states are left out: in MoveAim the turn is made by OnAnimatorMove, and a second one
    // here would add to it.
    if (animState != AnimState::Move && animState != AnimState::Crouch &&
        animState != AnimState::Fly) {
        return;
    }
    // The turn speed blends from the standing to the moving value as the forward amount grows. A
    // speed of 180 with a turn amount of 0.785 and a step of 0.02 s turns the body by about 2.8
    // degrees.
    const float speed = Mathf::Lerp(advancedSettings.stationaryTurnSpeed,
                                    advancedSettings.movingTurnSpeed, forwardAmount);
    transform()->Rotate(Vector3::up, speed * turnAmount * engine::Time::deltaTime(),
                        engine::Space::World);
}

void AnimationController::ScaleCapsule() {
    engine::CapsuleCollider* c = capsule.get();
    if (c == nullptr) {
        return;
    }
    float factor = 1.0f;
    // Crouching shrinks the capsule only on the ground; in the air the body has its standing or
    // flight height.
    if (animState == AnimState::Crouch && AnimOnGround) {
        factor = advancedSettings.crouchHeightFactor;
    } else if (animState == AnimState::Fly || animState == AnimState::FlyAim) {
        factor = advancedSettings.FlyHeightFactor;
    }
    const float dt = engine::Time::deltaTime();
    const float height = originalHeight * factor;
    if (std::fabs(c->height() - height) > 0.01f) {
        // The height changes at 4 units per second and the centre at 2, so while both move the
        // capsule's bottom stays in place. In a step of 0.02 s that is 0.08 of height and 0.04 of
        // centre.
        c->SetHeight(Mathf::MoveTowards(c->height(), height, 4.0f * dt));
    }
    const Vector3 center(0.0f, height * half, 0.0f);
    if (c->center() != center) {
        c->SetCenter(Vector3::MoveTowards(c->center(), center, 2.0f * dt));
    }
}

// A body without a player never counts as swimming.
bool AnimationController::PlayerSwims() const {
    const Player* body = player.get();
    return body != nullptr && body->IsSwiming;
}

// Decides both whether GroundCheck pulls the body onto the surface and whether Move uses the
// ground velocities.
bool AnimationController::ShouldStickToTheGround() const {
    return animState != AnimState::Jump && animState != AnimState::WallClimb &&
           animState != AnimState::Fly && animState != AnimState::FlyAim && !ropeIsActive &&
           !PlayerSwims();
}

void AnimationController::SetFriction(const std::shared_ptr<engine::PhysicMaterial>& material) {
    // The material is written only when it differs, since GroundCheck asks for one every step.
    if (engine::Collider* c = coll.get(); c != nullptr && c->sharedMaterial() != material) {
        c->SetSharedMaterial(material);
    }
}

// Works out whether the body stands on the ground, and keeps the matching gravity, height,
// friction and glide state. It also detects the moment of landing. On an obstacle nothing is
// changed.
void AnimationController::GroundCheck() {
    if (animState == AnimState::Obstacle) {
        return;
    }
    engine::Rigidbody* body = rbody.get();
    const bool swims = PlayerSwims();
    if (swims && !ropeIsActive) {
        if (body != nullptr) {
            body->SetUseGravity(false);
        }
        animState = AnimState::Move;
    }
    // The flag from the step before is needed below to tell a landing from standing.
    const bool was = AnimOnGround;
    const float now = engine::Time::time();
    bool sense = true;
    // Just after take-off the sensor may still feel the ground, which would end the jump at once.
    // It is therefore asked only when the upward speed has dropped below `jumpPower * half`.
    if (velocity.y < jumpPower * half) {
        AnimOnGround = false;
        if (!IsSuperFlying && !swims && body != nullptr) {
            body->SetUseGravity(true);
        }
    } else if (IsSuperFlying) {
        AnimOnGround = false;
    } else {
        // Rising fast (a jump's take-off): the ground flag stays as it is.
        if (!AnimOnGround) {
            // CanJump measures its repeat delay from the last moment in the air.
            lastAirTime = now;
        }
        sense = false;
    }
    if (sense) {
        const Game::Character::SurfaceSensor* sensor = SurfaceSensor.get();
        // Without a sensor the body counts as airborne, so the ground branch below can use
        // `sensor` without a check.
        AnimOnGround = sensor != nullptr && sensor->AboveGround();
        if (!AnimOnGround) {
            lastAirTime = now;
        } else {
            if (ShouldStickToTheGround() && !IsSuperFlying && body != nullptr) {
                engine::Transform* t = transform();
                const Vector3 position = body->position();
                const Vector3 target(position.x, sensor->groundHeight, position.z);
                // The body is pulled to the ground height only when it is not rising and has no
                // obstacle within 0.7 ahead.
                if (velocity.y <= 0.0f &&
                    !engine::Physics::Raycast(position, t->forward(), kWallAheadDistance,
                                              advancedSettings.GroundLayerMask)) {
                    const float sticky = advancedSettings.groundStickyEffect;
                    // The pull grows with the forward speed and is at least 0.1. More than 0.2
                    // away from the ground it is at least `sticky`. With `sticky` at 5 and a step
                    // of 0.02 s a standing body moves up to 0.01, and one further off up to 0.5.
                    float k =
                        std::max(Vector3::Dot(velocity, body->rotation() * Vector3::forward), 0.1f);
                    if (std::fabs(position.y - sensor->groundHeight) > 0.2f) {
                        k = std::max(k, sticky);
                    }
                    body->SetPosition(Vector3::MoveTowards(position, target,
                                                           k * engine::Time::deltaTime() * sticky));
                    body->SetRotation(YawOnly(body->rotation()));
                    if (isPlayer) {
                        t->SetRotation(YawOnly(t->rotation()));
                    }
                }
                SetGliding(false);
                // On the ground the pull above holds the height, so gravity is off; the airborne
                // branches switch it on again.
                body->SetUseGravity(false);
            }
            if (animState == AnimState::Jump) {
                animState = defAnimState;
            }
        }
        // This is true only in the step where the ground is reached. The callback gets the
        // velocity sampled earlier, as the current one may already be slowed by the contact.
        // Sideways speed is then cleared so that the body does not slide on.
        if (AnimOnGround && !was && !IsSuperFlying) {
            if (OnFallImpactCallback) {
                OnFallImpactCallback(prevFallVelocity);
            }
            velocity.x = 0.0f;
            velocity.z = 0.0f;
        }
    }
    // The sample is taken in the body's local axes and after the landing test, so the landing step
    // still reports the fall and not its own velocity.
    if (FUCounts >= static_cast<float>(kSampleEverySteps)) {
        prevFallVelocity = transform()->InverseTransformDirection(velocity);
        FUCounts = 0.0f;
    }
    // High friction holds a standing body in place on a slope. Moving, airborne and flying bodies
    // get none, so they do not catch on surfaces.
    if (AnimOnGround && !IsSuperFlying && input.camMove.sqrMagnitude() == 0.0f) {
        SetFriction(advancedSettings.highFrictionMaterial);
    } else {
        SetFriction(advancedSettings.zeroFrictionMaterial);
        if (body != nullptr) {
            const auto frozen = engine::RigidbodyConstraints::FreezeRotationX |
                                engine::RigidbodyConstraints::FreezeRotationZ;
            // Rotation about X and Z is frozen to stop the body from tipping over, while other
            // constraints already set are kept.
            if ((body->constraints() & frozen) != frozen) {
                body->SetConstraints(body->constraints() | frozen);
            }
        }
    }
}

// When there is a filler image its fill amount is the charge that counts; the field serves bodies
// without one.
float AnimationController::JumpCharge() const {
    if (const engine::ui::Image* image = jumpPowerFiller.get()) {
        return image->fillAmount();
    }
    return jumpCharge;
}

void AnimationController::SetJumpCharge(float value) {
    // The charge is held between 0 and 1, so a longer hold than one second adds nothing.
    jumpCharge = Mathf::Clamp01(value);
    if (engine::ui::Image* image = jumpPowerFiller.get()) {
        image->SetFillAmount(jumpCharge);
    }
}

void AnimationController::ResetModelRotation() {
    if (engine::GameObject* model = CharacterModel.get()) {
        model->transform()->SetLocalRotation(Quaternion::identity);
    }
}

// Handles standing, walking and the charged jump on the ground. Holding the jump input fills the
// charge, and letting it go launches the body.
void AnimationController::GroundedVelocities() {
    velocity.y = 0.0f;
    if (input.camMove.sqrMagnitude() == 0.0f) {
        velocity.x = 0.0f;
        velocity.z = 0.0f;
    }
    const float dt = engine::Time::deltaTime();
    if (input.jump) {
        // The charge grows by one per second: holding for 0.3 s gives 0.3. The early return delays
        // the launch until the input is released.
        SetJumpCharge(JumpCharge() + dt);
        jumpPowerState = true;
        ResetModelRotation();
        return;
    }
    if (jumpPowerState) {
        if (CanJump()) {
            // A charge of 0.5 with a `minJumpPower` of 0.1 gives a take-off speed of 21.
            // GroundCheck uses the same value to leave the sensor alone while the body rises.
            jumpPower = (JumpCharge() + minJumpPower) * kJumpSpeedPerCharge;
            JumpEvent();
            // The flag is cleared by hand, because GroundCheck has already run in this step and
            // the animator is updated next.
            AnimOnGround = false;
            animState = AnimState::Jump;
            velocity = Vector3(input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed);
            jumpPowerState = false;
            SetJumpCharge(0.0f);
        } else {
            // A refused jump is tried again every step while its charge drains, so one released
            // too early can still start a little later with less power. A charge of 0.5 lasts
            // about a third of a second.
            SetJumpCharge(JumpCharge() - kChargeDrain * dt);
            if (JumpCharge() <= kChargeEmpty) {
                jumpPowerState = false;
                SetJumpCharge(0.0f);
            }
        }
    }
    ResetModelRotation();
}

bool AnimationController::CanJump() const {
    // The body must have been on the ground for longer than the repeat delay.
    if (engine::Time::time() <= lastAirTime + advancedSettings.jumpRepeatDelayTime) {
        return false;
    }
    if (const Player* body = player.get(); body != nullptr && !body->EnoughStaminaForJump()) {
        return false;
    }
    if (const engine::CapsuleCollider* c = capsule.get()) {
        const engine::Bounds bounds = c->bounds();
        // Starting inside the capsule lets the ray meet a ceiling that already touches the head.
        const Vector3 top(bounds.center.x, bounds.max().y - kHeadroomLowering, bounds.center.z);
        if (engine::Physics::Raycast(top, Vector3::up, kHeadroomDistance,
                                     advancedSettings.GroundLayerMask)) {
            return false;
        }
    }
    // The animator has to be back in its "Grounded" state too, so no jump starts during another
    // base layer animation.
    if (const engine::Animator* animator = MainAnimator.get();
        animator == nullptr ||
        !animator->GetCurrentAnimatorStateInfo(BaseLayer).IsName("Grounded")) {
        return false;
    }
    // Crouching and aiming are not in this list, so a jump released in those states is refused.
    return animState == AnimState::Move || animState == AnimState::Jump ||
           animState == AnimState::WallClimb || animState == AnimState::GetInOutVehicle;
}

// Sets the gravity and the steering in the air, and for a player also the glide and the limit on
// the fall speed. It changes `velocity`, which Move writes back, but reads the fall speed from the
// rigidbody itself.
void AnimationController::AirborneVelocities() {
    engine::Rigidbody* body = rbody.get();
    if (body == nullptr) {
        return;
    }
    const bool gravity = !ropeIsActive && animState != AnimState::WallClimb;
    body->SetUseGravity(gravity);
    // There are two ways of handling the air: gravity factors chosen by state, or steering that
    // blends the sideways speed towards the input. In the second the target keeps the current
    // vertical speed, so steering does not affect the fall.
    if (useGravityMults) {
        gravityMultiplier =
            animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        const Vector3 steer(input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed);
        velocity = Vector3::Lerp(velocity, steer, engine::Time::deltaTime() * airControl);
    }
    if (gravity) {
        Player* owner = player.get();
        engine::Rigidbody* main = owner != nullptr ? owner->MainRigidbody() : nullptr;
        const float mass = main != nullptr ? main->mass() : body->mass();
        const Vector3 g = engine::Physics::gravity();
        // The engine already applies gravity once, so only the difference is added: a multiplier
        // of 1 adds nothing and 2 adds one more gravity. The force is scaled by the mass of the
        // player's main rigidbody when there is one.
        body->AddForce((g * gravityMultiplier - g) * mass);
    }
    if (!isPlayer) {
        return;
    }
    const Vector3 forward = body->rotation() * Vector3::forward;
    // Added every airborne step; with gravity factors there is no air steering to bound it.
    velocity += forward * kAirForwardNudge;
    const float fall = body->velocity().y;
    // Once the fall is fast enough the jump is over, and from the next step the fall multiplier
    // replaces the jump one.
    if (animState == AnimState::Jump && fall < -jumpToFallSpeed) {
        animState = AnimState::Move;
    }
    // This is asked every airborne step, so a glide also ends when the fall becomes slower than
    // the threshold.
    SetGliding(fall < -fallToGlideSpeed && EnoughHeightForGlide());
    // Upward speed is not limited; only a fall faster than `MaxFallSpeed` is cut back.
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

bool AnimationController::EnoughHeightForGlide() const {
    // The height is tested only before a glide begins. Without this a running glide would stop as
    // soon as the ground came within `MinHeightForGlide`.
    if (gliding) {
        return true;
    }
    // A buffer on the stack: the test runs every step of a fall.
    std::array<engine::RaycastHit, 16> hits{};
    const int count = engine::Physics::RaycastNonAlloc(transform()->position() + Vector3::up * 0.1f,
                                                       Vector3::down, hits, MinHeightForGlide,
                                                       advancedSettings.GroundLayerMask);
    const auto end = hits.begin() + count;
    std::sort(hits.begin(), end, rayHitComparer);
    for (auto it = hits.begin(); it != end; ++it) {
        // Triggers are not ground; any solid collider within the distance means the body is too
        // low.
        if (it->collider != nullptr && !it->collider->isTrigger()) {
            return false;
        }
    }
    return true;
}

void AnimationController::SetGliding(bool on) {
    CameraManager* camera = CameraManager::Instance();
    if (!on) {
        // GroundCheck calls this every step on the ground, so the camera is reset only if a glide
        // was really running.
        if (gliding) {
            if (camera != nullptr) {
                camera->ResetCameraMode();
            }
            flyCameraEnabled = false;
            gliding = false;
        }
        return;
    }
    if (!gliding) {
        if (camera != nullptr) {
            try {
                camera->SetMode(Modes::Modes::Type::Fly, false);
            } catch (const std::exception& e) {
                // A rig without a fly mode keeps its camera; the glide goes on.
                engine::Log::Exception(e.what());
            }
        }
        flyCameraEnabled = true;
        gliding = true;
    }
    // The start above happens once, while the horizontal speed is set anew each gliding step. With
    // an air speed of 10 and a fast speed of 5, full input forwards gives 15 and backwards 5. The
    // vertical speed is left to gravity.
    engine::Transform* t = transform();
    const Vector3 levelForward = Horizontal(t->forward()).normalized();
    const Vector3 steer = Vector3(input.camMove.x, 0.0f, input.camMove.z) * superheroFastAirSpeed;
    const Vector3 horizontal = levelForward * superheroAirSpeed + steer;
    velocity.x = horizontal.x;
    velocity.z = horizontal.z;
}

void AnimationController::UpdateAnimator() {
    engine::Animator* animator = MainAnimator.get();
    if (animator == nullptr || !animator->isInitialized()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const bool swims = PlayerSwims();
    const Player* body = player.get();
    animator->SetBool(hashes.Flying, ropeState == RopeShootState::FlyStarting ||
                                         ropeState == RopeShootState::Flying);
    // Root motion is used on the ground, in flight and in water. Elsewhere in the air the computed
    // velocity alone moves the body.
    animator->SetApplyRootMotion(AnimOnGround || IsSuperFlying || swims);
    animator->SetBool(hashes.NearWall, hasWall);
    animator->SetBool(hashes.Gliding, gliding);
    animator->SetBool(hashes.UseSuperheroLandings, useSuperheroLandings);
    animator->SetBool(hashes.Strafe, input.AttackState.Aim);
    animator->SetFloat(hashes.StrafeDir, strafeAmount);
    animator->SetFloat(hashes.Forward, forwardAmount, kParameterDamp, dt);
    // A transformer that is drowning is not shown as swimming, and it gets the underwater speed
    // factor further below instead.
    const bool drowningRobot = body != nullptr && body->IsTransformer && body->IsDrowning;
    animator->SetBool(hashes.IsOnWater, swims && !drowningRobot);
    animator->SetBool(hashes.Sprint, input.sprint);
    animator->SetBool(hashes.IsFlying, IsSuperFlying);
    if (body != nullptr && body->IsTransformer) {
        animator->SetFloat(hashes.GroundedSpeedMultiplier,
                           body->IsDrowning ? advancedSettings.UnderWaterSpeedMult
                                            : advancedSettings.DefaultSpeedMult);
    }
    animator->SetBool(hashes.IsMoving, strafeAmount != 0.0f || std::fabs(forwardAmount) > 0.1f);
    if (!isAiming) {
        animator->SetFloat(hashes.Turn, turnAmount * static_cast<float>(turnAnimMult),
                           kParameterDamp, dt);
        animator->SetBool(hashes.Crouch, animState == AnimState::Crouch);
    }
    // Each event clears the other's trigger, so that an unused one cannot fire later. If both are
    // set in one step, dying wins because it comes last.
    if (input.reset) {
        animator->SetTrigger(hashes.Reset);
        animator->ResetTrigger(hashes.Die);
    }
    if (input.die) {
        animator->SetTrigger(hashes.Die);
        animator->ResetTrigger(hashes.Reset);
    }
    animator->SetBool(hashes.OnGround, AnimOnGround);
    if (!AnimOnGround && !swims) {
        animator->SetFloat(hashes.Jump, velocity.y);
    }
    if (AnimOnGround) {
        // Takes the position within the run cycle as a fraction: a time of 2.3 with an offset of
        // 0.4 gives 0.7. The sign of the parameter then tells which half of the cycle, and so
        // which leg, is in front.
        const float cycle =
            Mathf::Repeat(animator->GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime +
                              advancedSettings.runCycleLegOffset,
                          1.0f);
        animator->SetFloat(hashes.JumpLeg, (cycle < half ? 1.0f : -1.0f) * forwardAmount);
    }
    if (animSpeedMultiplier >= 1.0f && input.camMove.sqrMagnitude() != 0.0f) {
        // The multiplier speeds up movement on the ground only; airborne and flying animations
        // play at normal speed.
        animator->SetSpeed(AnimOnGround && !IsSuperFlying ? animSpeedMultiplier : 1.0f);
    }
    UpdateAttackAnimation();
}

// Passes the attack part of the record to the animator. It uses the animator unchecked, so it may
// be called only after the test at the start of UpdateAnimator.
void AnimationController::UpdateAttackAnimation() {
    engine::Animator* animator = MainAnimator.get();
    const AttackState& attack = input.AttackState;
    useIKLook = true;
    // Smash is cleared every step and set again below while the attack lasts, so it ends by itself
    // with the attack.
    animator->SetBool(hashes.DoSmash, false);
    TargetManager* targets = TargetManager::Instance();
    if (attack.MeleeAttackState == MeleeAttackState::None) {
        // The end of a melee attack takes two steps: the first clears the animator's flag, and the
        // next one shows the crosshair again.
        if (meleePerformed) {
            animator->SetBool(hashes.DoMelee, false);
            meleePerformed = false;
        } else if (targets != nullptr) {
            targets->HideCrosshair = false;
        }
    } else {
        // A body with a smash prefab smashes in place of its normal melee, without the look
        // direction steering its pose.
        if (SmashPrefab) {
            useIKLook = false;
            animator->SetBool(hashes.DoMelee, false);
            animator->SetBool(hashes.DoSmash, true);
        } else {
            meleePerformed = true;
            animator->SetBool(hashes.DoMelee, true);
            animator->SetFloat(hashes.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
            animator->SetInteger(hashes.Melee, static_cast<int>(attack.MeleeAttackState));
            animator->SetInteger(hashes.MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
        }
        if (targets != nullptr) {
            targets->HideCrosshair = true;
        }
    }
    animator->SetBool(hashes.RangedWeaponShoot,
                      attack.RangedAttackState == RangedAttackState::Shoot);
    animator->SetInteger(hashes.RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
    animator->SetBool(hashes.RangedWeaponRecharge,
                      attack.RangedAttackState == RangedAttackState::Recharge);
}

// Brings the body back to standing on the ground, for instance after a knock-down, and runs one
// Move so that the animator and the rigidbody take over the cleared values.
void AnimationController::Reset() {
    if (engine::Animator* animator = MainAnimator.get()) {
        animator->StopPlayback();
    }
    // Move replays this record at the end, so an old aim, crouch, jump, death or rope request
    // would otherwise act again at once.
    input.AttackState.Aim = false;
    input.crouch = false;
    input.jump = false;
    input.die = false;
    input.shootRope = false;
    // A knock-down ends a rope action; its stage goes back at the next rope step.
    ropeIsActive = false;
    AnimOnGround = true;
    animState = defAnimState;
    hasWall = false;
    forwardAmount = 0.0f;
    turnAmount = 0.0f;
    strafeAmount = 0.0f;
    velocity = Vector3::zero;
    prevFallVelocity = Vector3::zero;
    if (Game::Character::SurfaceSensor* sensor = SurfaceSensor.get()) {
        // The sensor is told the same as the flag above. GroundCheck then sees no change from air
        // to ground and reports no landing.
        sensor->SetAboveGround(true);
    }
    // The flight ends here without its stop; what its start raised must not outlive it.
    ReleaseFlyExemptions();
    IsSuperFlying = false;
    Move(input);
}

// ---- queries and small operations ----

bool AnimationController::CanStartSuperFly() const {
    return animState != AnimState::WallClimb && !ropeIsActive;
}

bool AnimationController::CanShootInCurrentState() const {
    // Hanging on a rope or a wall forbids shooting even where one of the conditions below holds.
    if (ropeIsActive || animState == AnimState::WallClimb) {
        return false;
    }
    return IsSuperFlying || PlayerSwims() || AnimOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !IsSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    if (ropeIsActive || gliding) {
        return false;
    }
    return !(IsSuperFlying && RDCollInvulOnFly);
}

// Gravity and the capsule are switched off so that neither pulls nor blocks the body during the
// climb. ClimbEnd must follow to switch both on again.
void AnimationController::ClimbStart() {
    startClimbEvent = true;
    if (rbody) {
        rbody->SetUseGravity(false);
    }
    if (capsule) {
        capsule->SetEnabled(false);
    }
}

void AnimationController::ClimbEnd() {
    startClimbEvent = false;
    animState = defAnimState;
    if (rbody) {
        rbody->SetUseGravity(true);
    }
    if (capsule) {
        capsule->SetEnabled(true);
    }
}

void AnimationController::Smash() {
    if (!SmashPrefab) {
        return;
    }
    engine::Transform* t = transform();
    // The offset is taken along the body's own axes, so the blast keeps its place relative to the
    // body whichever way that faces.
    const Vector3 position = t->position() + t->right() * SmashOffset.x + t->up() * SmashOffset.y +
                             t->forward() * SmashOffset.z;
    engine::GameObject* blast =
        PoolManager::Instance().GetFromPool(SmashPrefab.get(), position, t->rotation());
    // The pool may return nothing; the smash then has no effect.
    if (blast == nullptr) {
        return;
    }
    if (auto* explosion = blast->GetComponent<::Explosion>()) {
        explosion->Init(GetComponent<Human>(), {gameObject()});
    }
}

bool AnimationController::HasRobotInFront() const {
    const TargetManager* targets = TargetManager::Instance();
    if (targets == nullptr) {
        return false;
    }
    engine::Transform* t = transform();
    float lift = 0.0f;
    // Only the length of the offset is used, as a height above the body's position; without a
    // HitEntity the ray starts at that position.
    if (const auto* entity = GetComponent<HitEntity>()) {
        lift = entity->NpcShootVectorOffset.magnitude();
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(t->position() + Vector3::up * lift, t->forward(), hit, 4.0f,
                                  targets->ShootingLayerMask)) {
        return false;
    }
    // The first thing hit decides, so a wall in front of a robot makes the answer false.
    return hit.collider != nullptr &&
           (hit.collider->CompareTag("Player") || hit.collider->CompareTag("Robot"));
}

void AnimationController::PreventStandingInLowHeadroom() {
    const engine::CapsuleCollider* c = capsule.get();
    if (input.crouch || c == nullptr || !rbody) {
        return;
    }
    // A thin sphere, narrower than the capsule, is swept from the feet up to the standing height.
    // If it hits something the body stays crouched. The standing height is used because the
    // capsule may be shrunk at this moment.
    const float r = c->radius() * half;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(rbody->position() + Vector3::up * r, r, Vector3::up, hit,
                                    originalHeight - r)) {
        animState = AnimState::Crouch;
    }
}

bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Fly ||
           animState == AnimState::Crouch;
}

bool AnimationController::IsClimbAngle(const engine::Vector3& normal) const {
    // For a unit normal the product is 0 on an upright wall and 1 on a flat floor. With a limit of
    // 0.3 a wall of 80 degrees (0.17) can be climbed and a slope of 60 degrees (0.5) cannot.
    // Taking the absolute value treats overhangs the same way.
    return std::abs(engine::Vector3::Dot(engine::Vector3::up, normal)) < climbDotParameter;
}

} // namespace Game::Character::CharacterController
