/*
 * Shoots a rope that either flies the player to a wall or drags the object it hits, and handles
 * the wall climbing a flight can end in. RopeStep drives the action through ropeState: ShootRope
 * casts the ray and picks BeginFly or BeginDrag, and after a delay FlyStartingStep hands over to
 * FlyingStep, or DragStartingStep calls Drag. The hit is kept in target, which the flight, its
 * finish and the pull strength read. ropeIsActive stays true from the shot until EndRopeShot or a
 * grip on a wall clears it. Collisions can also end a flight early.
 */
#include "game/characters/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Modes.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/Human.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/Rope.h"
#include "game/characters/TargetManager.h"
#include "game/characters/Tweener.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/PointSoundManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Game::Character::CharacterController {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kLevelFlightBand = 0.5f;
constexpr float kFinishFrames = 10.0f;
constexpr float kHangOffTheWall = 0.5f;
constexpr float kHopSpeed = 10.0f;
constexpr float kButtonDelay = 0.5f;
constexpr float kPullUpTime = 0.2f;
constexpr float kPullUpForward = 1.0f / 1.5f;
constexpr float kHumanPush = 6.0f;
constexpr float kVehiclePush = 1.5f;
constexpr float kVehicleLift = 1.0f;
constexpr int kHipsSearchDepth = 20;
constexpr float kReverseTurnDot = 0.8f;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Upright, looking along the level part of `direction`; none when it has no level part.
bool LevelLook(const Vector3& direction, Quaternion& rotation) {
    const Vector3 level = Horizontal(direction);
    // On false, rotation keeps the caller's value, which FinishFly relies on for its default.
    // Straight up or down fails: (0, -1, 0) leaves a level part of zero, and no heading can be
    // taken from that.
    if (level.sqrMagnitude() < 1e-8f) {
        return false;
    }
    rotation = Quaternion::LookRotation(level.normalized());
    return true;
}

void SetConfig(const char* name) {
    CameraManager* camera = CameraManager::Instance();
    if (camera == nullptr) {
        return;
    }
    if (Modes::CameraMode* mode = camera->GetCurrentCameraMode()) {
        mode->SetCameraConfigMode(name);
    }
}

} // namespace

// ---- queries ----

Vector3 AnimationController::targetDirection() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    return (target.point - from).normalized();
}

float AnimationController::targetDistance() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    return Vector3::Distance(from, target.point);
}

bool AnimationController::RopeCooldownPassed() const {
    return engine::Time::time() - cooldownStartTime > cooldownTime;
}

bool AnimationController::EnoughStaminaForRope() const {
    const Player* body = player.get();
    return body == nullptr || body->stats.stamina.Current >= StaminaCost;
}

void AnimationController::SetHasWall(bool value) {
    // Returning when nothing changed keeps repeated calls from setting the camera config again.
    // RopeStep has to name WallClimb itself after a camera reset, since hasWall is then unchanged
    // and this method would return here.
    if (value == hasWall) {
        return;
    }
    hasWall = value;
    SetConfig(value ? "WallClimb" : "Default");
}

// ---- the rope step ----

void AnimationController::RopeStep() {
    if (!gliding) {
        ResetModelRotation();
    }
    if (!ropeIsActive) {
        ropeState = RopeShootState::Default;
    }
    // The fly camera outlasts the flight itself and is put back here once the character stands or
    // climbs, however the flight ended.
    if (flyCameraEnabled && (AnimOnGround || animState == AnimState::WallClimb)) {
        if (CameraManager* camera = CameraManager::Instance()) {
            camera->ResetCameraMode();
        }
        if (hasWall) {
            SetConfig("WallClimb");
        }
        flyCameraEnabled = false;
    }
    UpdateRopeButtons();
    // No stamina test here: the buttons hide below the cost, and a stage that begins takes
    // its cost within the stat's limits.
    const bool shoot = input.shootRope && RopeCooldownPassed();
    if (!ropeIsActive) {
        if (!shoot) {
            return;
        }
        if (animState == AnimState::WallClimb) {
            JumpOffTheWall();
        }
        // Raised after the cooldown test on purpose: ShootRope returns without EndRopeShot during
        // a cooldown, which would leave the action marked active with nothing running.
        ropeIsActive = true;
    }
    switch (ropeState) {
    case RopeShootState::FlyStarting:
        FlyStartingStep();
        break;
    case RopeShootState::DragStarting:
        DragStartingStep();
        break;
    case RopeShootState::Flying:
        FlyingStep();
        break;
    case RopeShootState::Default:
        if (shoot) {
            ShootRope();
        }
        break;
    }
}

void AnimationController::UpdateRopeButtons() {
    if (engine::GameObject* sprint = SprintButton.get()) {
        sprint->SetActive(!ropeIsActive && animState != AnimState::WallClimb);
    }
    if (EnoughStaminaForRope() && animState != AnimState::MoveAim) {
        for (const engine::Ptr<engine::GameObject>& button : ShootRopeButtons) {
            engine::GameObject* b = button.get();
            if (b == nullptr || b->activeSelf()) {
                continue;
            }
            // One timer serves the whole list and restarts after a button is shown, so hidden
            // buttons return one after another. With a single hidden button and steps of 0.02 the
            // wait of 0.5 takes about 25 steps.
            if (activateTimer < kButtonDelay) {
                activateTimer += engine::Time::fixedDeltaTime();
            } else {
                b->SetActive(true);
                activateTimer = 0.0f;
            }
        }
        return;
    }
    for (const engine::Ptr<engine::GameObject>& button : ShootRopeButtons) {
        if (engine::GameObject* b = button.get()) {
            b->SetActive(false);
        }
    }
    activateTimer = 0.0f;
}

void AnimationController::RopeFlyReshoot() {
    ropeState = RopeShootState::Default;
    ShootRope();
}

void AnimationController::EndRopeShot() {
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
}

void AnimationController::PlayRopeSound() {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(transform()->position(), TypeOfSound::RopeShoot);
    }
}

void AnimationController::ShootRope() {
    if (const engine::Animator* animator = MainAnimator.get()) {
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(BaseLayer);
        // Ends the action without starting the cooldown, so the player can shoot again as soon as
        // the drag or fail animation is over.
        if (state.IsName("RopeDrag") || state.IsName("Fail")) {
            EndRopeShot();
            return;
        }
    }
    const float now = engine::Time::time();
    if (now - cooldownStartTime <= cooldownTime) {
        return;
    }
    // The cooldown starts before the ray is cast, so a miss costs it too. Stamina is taken later,
    // in BeginFly or BeginDrag, so a miss costs none.
    cooldownStartTime = now;

    engine::Ray ray;
    const TargetManager* targets = TargetManager::Instance();
    if (const engine::Camera* camera = targets != nullptr ? targets->Camera.get() : nullptr) {
        ray = camera->ScreenPointToRay(targets->RopeAimPosition());
    } else if (const engine::Transform* view = cameraTransform.get()) {
        // Without the aim service the shot goes where the camera looks.
        ray = engine::Ray(view->position(), view->forward());
    } else {
        EndRopeShot();
        return;
    }
    const Vector3 direction = ray.direction.normalized();
    // The horizontal reach is the limit: reach = maxRopeXZDistance / cos(slope). Straight up
    // the cosine is 0 (or a hair below in floats), so the reach is bounded here.
    const float rise = std::clamp(Vector3::Dot(direction, Vector3::up), -1.0f, 1.0f);
    const float level = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
    float reach = MaxRopeReach;
    // Suppose maxRopeXZDistance is 30, MaxRopeReach is 100 and the slope is 60 degrees: level is
    // 0.5, 50 exceeds 30, and reach becomes 30 / 0.5 = 60. Straight up, level is 0, so the test
    // fails and there is no division by zero.
    if (level * MaxRopeReach > maxRopeXZDistance) {
        reach = maxRopeXZDistance / level;
    }
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        ray, reach, WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask);
    // The loop below takes the first usable hit and stops at the first blocking layer, so its
    // result depends on this order.
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    Quaternion facing;
    if (LevelLook(direction, facing)) {
        transform()->SetRotation(facing);
        if (rbody) {
            rbody->SetRotation(facing);
        }
    }

    RopeNamespace::Rope* line = rope.get();
    for (const engine::RaycastHit& hit : hits) {
        engine::Collider* collider = hit.collider;
        if (collider == nullptr) {
            continue;
        }
        const int layer = collider->gameObject()->layer();
        // Tested before the player tag and the distance, so a blocking surface closer than 1 still
        // ends the shot. Hits that fit neither branch below let the shot go on to what lies behind
        // them.
        if (LayerInLayerMask(layer, DoNotShootThroughThisLayerMask)) {
            break;
        }
        if (collider->CompareTag("Player") || hit.distance <= 1.0f) {
            continue;
        }
        if (!IsSuperFlying && LayerInLayerMask(layer, WallsLayerMask) && IsClimbAngle(hit.normal) &&
            EnableClimbWalls) {
            // The flight aims at the hit shifted by targetOffset, while the rope line is drawn to
            // the true hit point.
            target = hit;
            targetCollider = collider;
            target.point -= targetOffset;
            if (line != nullptr) {
                line->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime, false);
            }
            BeginFly();
            PlayRopeSound();
            return;
        }
        if (LayerInLayerMask(layer, DragLayerMask) && animState != AnimState::WallClimb &&
            !gliding) {
            target = hit;
            targetCollider = collider;
            PlayRopeSound();
            engine::Transform* hooked = collider->transform();
            // Kept relative to the object's origin because the object may move during dragDelay.
            // For a vehicle, Drag adds it to the body's position to find the point to push.
            movingTargetOffset = hit.point - hooked->position();
            if (line != nullptr) {
                line->ShootMovingTarget(hooked, movingTargetOffset, ropeExpandTime,
                                        ropeStraighteningTime, false);
            }
            BeginDrag();
            return;
        }
    }
    PlayRopeSound();
    if (line != nullptr) {
        line->ShootFail(direction, reach, ropeExpandTime, ropeStraighteningTime, false);
    }
    if ((AnimOnGround || IsSuperFlying) && MainAnimator) {
        MainAnimator->SetTrigger(hashes.RopeFail);
    }
    EndRopeShot();
}

// ---- the rope flight ----

void AnimationController::BeginFly() {
    if (rbody) {
        rbody->SetUseGravity(false);
    }
    if (Player* body = player.get()) {
        body->stats.stamina.SetAmount(-StaminaCost);
    }
    startTime = engine::Time::time();
    ropeState = RopeShootState::FlyStarting;
    if (MainAnimator) {
        MainAnimator->SetTrigger(hashes.ShootRopeFly);
    }
    // FlyingStep cancels a flight found on the ground, so a shot from standing starts with a hop
    // that lifts the character during flyStartDelay.
    if (AnimOnGround) {
        velocity.y = kHopSpeed;
        AnimOnGround = false;
        JumpEvent();
    }
}

void AnimationController::SwitchToFlyCamera() {
    if (CameraManager* camera = CameraManager::Instance()) {
        try {
            camera->SetMode(Modes::Modes::Type::Fly, true);
        } catch (const std::exception& e) {
            // A rig without a fly mode keeps its camera; the flight goes on.
            engine::Log::Exception(e.what());
        }
    }
    // Set even when SetMode throws, so RopeStep still resets the camera mode after the flight.
    flyCameraEnabled = true;
}

void AnimationController::FlyStartingStep() {
    if (engine::Time::time() - startTime <= flyStartDelay) {
        return;
    }
    // A wall already in reach turns the shot into a climb. The pending trigger is reset so that
    // the flight animation does not start later, from the wall.
    if (hasWall) {
        if (MainAnimator) {
            MainAnimator->ResetTrigger(hashes.ShootRopeFly);
        }
        animState = AnimState::WallClimb;
        if (RopeNamespace::Rope* line = rope.get()) {
            line->Disable();
        }
        ropeIsActive = false;
        return;
    }
    // Old motion is cleared before the impulse, so that the launch speed does not depend on how
    // the character was moving.
    velocity = Vector3::zero;
    SwitchToFlyCamera();
    if (engine::Rigidbody* body = rbody.get()) {
        body->SetVelocity(Vector3::zero);
        body->AddForce(targetDirection() * ropeStartForce, engine::ForceMode::Impulse);
    }
    ropeState = RopeShootState::Flying;
}

void AnimationController::FlyingStep() {
    engine::Rigidbody* body = rbody.get();
    engine::Transform* t = transform();
    const Vector3 toTarget = target.point - t->position();
    if (toTarget.sqrMagnitude() > 1e-8f) {
        t->SetRotation(Quaternion::LookRotation(toTarget));
    }
    if (body != nullptr) {
        body->AddForce(targetDirection() * ropeForce);
        if (std::fabs(body->position().y - target.point.y) < kLevelFlightBand &&
            body->velocity().y != 0.0f) {
            velocity = Horizontal(body->velocity());
        }
    }
    if (::WeaponController* holder = weaponController.get()) {
        holder->ActivateFists();
    }
    // Landing, touching a wall and jumping are tested before arrival, so they cancel even a flight
    // that is about to finish.
    if (AnimOnGround || hasWall || input.jump) {
        CancelFly();
        return;
    }
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
    // The flight arrives when the rest of the way would take fewer than 10 frames: at speed 40 and
    // dt 0.02 that is a distance below 40 * 0.02 * 10 = 8. A small fixed distance could be jumped
    // over in one fast step. A body at rest gives a limit of 0 and does not arrive.
    if (targetDistance() < speed * engine::Time::deltaTime() * kFinishFrames) {
        FinishFly();
        return;
    }
    if (input.shootRope && RopeCooldownPassed()) {
        ropeState = RopeShootState::Default;
        ShootRope();
    }
}

void AnimationController::CancelFly() {
    Quaternion facing;
    // The flight tilts the character along the rope, so the heading is levelled here to leave it
    // upright. A body pointing straight up or down has no heading to keep, and its rotation stays.
    if (engine::Rigidbody* body = rbody.get();
        body != nullptr && LevelLook(body->rotation() * Vector3::forward, facing)) {
        body->SetRotation(facing);
        transform()->SetRotation(facing);
    }
    EndRopeShot();
    if (RopeNamespace::Rope* line = rope.get()) {
        line->Disable();
    }
}

// Places the character on the wall, hanging half a unit off it. For a target at (2, 5, 10) with
// normal (0, 0, -1) the place is (2, 5, 9.5), facing +Z into the wall. Transform and body both get
// the pose so that they agree, and gravity is off because the character now hangs.
void AnimationController::FinishFly() {
    velocity = Vector3::zero;
    EndRopeShot();
    animState = AnimState::WallClimb;
    const Vector3 place = target.point + target.normal * kHangOffTheWall;
    Quaternion facing = transform()->rotation();
    LevelLook(-target.normal, facing);
    transform()->SetPositionAndRotation(place, facing);
    if (engine::Rigidbody* body = rbody.get()) {
        body->SetVelocity(Vector3::zero);
        body->SetPosition(place);
        body->SetRotation(facing);
        body->SetUseGravity(false);
    }
    if (RopeNamespace::Rope* line = rope.get()) {
        line->Disable();
    }
}

// Called for both enter and stay contacts, since a flight that starts while already touching a
// wall gets no new enter event. Both endings set ropeState to Default, so later contacts of the
// same flight return at once.
void AnimationController::RopeFlightContact(const engine::Collision& collision) {
    if (ropeState != RopeShootState::Flying || collision.contactCount() == 0) {
        return;
    }
    const engine::GameObject* other = collision.gameObject();
    if (other == nullptr || !LayerInLayerMask(other->layer(), WallsLayerMask)) {
        return;
    }
    const engine::ContactPoint first = collision.GetContact(0);
    target.point = first.point;
    target.normal = first.normal;
    if (IsClimbAngle(first.normal)) {
        FinishFly();
    } else {
        CancelFly();
    }
}

// ---- the drag ----

void AnimationController::BeginDrag() {
    if (Player* body = player.get()) {
        body->stats.stamina.SetAmount(-StaminaCost);
    }
    startTime = engine::Time::time();
    ropeState = RopeShootState::DragStarting;
    if (MainAnimator) {
        MainAnimator->SetTrigger(hashes.ShootRopeDrag);
    }
}

void AnimationController::DragStartingStep() {
    if (engine::Time::time() - startTime <= dragDelay) {
        return;
    }
    if (RopeNamespace::Rope* line = rope.get()) {
        line->Decrease();
    }
    // The action ends before the pull, so a collider that has gone during the delay leaves no shot
    // running.
    EndRopeShot();
    if (engine::Collider* collider = targetCollider.get()) {
        Drag(*collider->gameObject());
    }
}

// Treats the hooked object as the first kind that matches, and the order matters: living
// characters become ragdolls before they are pulled, and the general rigidbody branch comes last
// because it could also match the special cases. A dead Human skips its branch and is tried
// against the later ones. The pull strength is measured to target.point as the shot left it, even
// if the object has moved since.
void AnimationController::Drag(engine::GameObject& hooked) {
    // Past about 99 m the pull's curve turns negative and the hook pushes the object away.
    const float scale = ForceScale(targetDistance());
    if (auto* loose = hooked.GetComponentInParent<::PseudoDynamicObject>()) {
        loose->ReplaceOnDynamic(Vector3::zero, Vector3::zero);
        if (engine::Rigidbody* body = loose->GetComponent<engine::Rigidbody>()) {
            body->AddForceAtPosition(-targetDirection() * scale +
                                         Vector3::up * dragVerticalSpeedComponent,
                                     target.point, engine::ForceMode::VelocityChange);
        }
        return;
    }
    if (auto* human = hooked.GetComponentInParent<Human>(); human != nullptr && !human->Dead) {
        engine::GameObject* ragdoll = nullptr;
        // The push goes to the ragdoll this call hands back, not to the hooked object. With no
        // ragdoll nothing is pushed.
        human->ReplaceOnRagdoll(true, ragdoll, false);
        if (ragdoll != nullptr) {
            if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>()) {
                Push(*body, kHumanPush, kHumanPush, Vector3::zero);
            }
        }
        return;
    }
    if (auto* npc = hooked.GetComponentInParent<HumanoidStatusNPC>()) {
        if (!npc->Ragdollable) {
            return;
        }
        if (::BaseNPC* root = npc->BaseNPC.get()) {
            BaseControllerNPC* brain = nullptr;
            root->ChangeController(::BaseNPC::NPCControllerType::Smart, brain);
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(brain)) {
                smart->AddTarget(player.get(), false);
                smart->InitBackToDummyLogic();
            }
        }
        engine::GameObject* ragdoll = nullptr;
        npc->ReplaceOnRagdoll(true, ragdoll);
        if (engine::Transform* hips = npc->GetRagdollHips()) {
            if (auto* body = hips->GetComponent<engine::Rigidbody>()) {
                Push(*body, kHumanPush, kHumanPush, Vector3::zero);
            }
        }
        return;
    }
    if (auto* own = hooked.GetComponent<engine::Rigidbody>();
        own != nullptr && SmallDynamicLH >= 0 && hooked.layer() == SmallDynamicLH) {
        engine::Transform* hips = hooked.transform();
        // Looks up through the parents for an object named hips, for at most 20 steps. The check
        // below is needed because the loop can also end at the root or at the depth limit, and
        // then nothing is pushed.
        for (int i = 0; i < kHipsSearchDepth && hips != nullptr && hips->name() != "hips"; ++i) {
            hips = hips->parent();
        }
        if (hips == nullptr || hips->name() != "hips") {
            return;
        }
        const Vector3 offset = hips->position() - hooked.transform()->position();
        // Without a body on the hips the part's own body is pushed, and adding offset to its
        // position puts the force at the hips.
        engine::Rigidbody* pushed = own;
        if (auto* hipsBody = hips->GetComponent<engine::Rigidbody>()) {
            pushed = hipsBody;
            if (auto* wakeUper = hips->root()->GetComponentInChildren<::RagdollWakeUper>()) {
                if (wakeUper->CurrentState != RagdollState::Ragdolled) {
                    wakeUper->SetRagdollWakeUpStatus(false);
                }
            }
        }
        Push(*pushed, kHumanPush, kHumanPush, offset);
        return;
    }
    if (auto* body = hooked.GetComponentInParent<engine::Rigidbody>()) {
        engine::GameObject* owner = body->gameObject();
        if (auto* car = owner->GetComponentInParent<DrivableCar>()) {
            for (engine::WheelCollider* wheel :
                 car->GetComponentsInChildren<engine::WheelCollider>()) {
                // The brakes are released so that the wheels do not hold the car against the pull.
                wheel->SetBrakeTorque(0.0f);
            }
        } else if (auto* bike = owner->GetComponentInParent<DrivableMotorcycle>()) {
            ::DummyDriver* rider = bike->DummyDriver.get();
            if (rider != nullptr && rider->HaveDriver() && rider->InVehicle) {
                body->SetConstraints(engine::RigidbodyConstraints::None);
                rider->DropRagdoll(player.get(), bike->transform()->up(), false, false, 0.0f);
            }
        }
        Push(*body, kVehiclePush, kVehicleLift, movingTargetOffset);
    }
}

// Clears the body's motion, then adds a pull toward the player and a lift. If ForceScale gives 2,
// a ragdoll gets a pull of 12 and six times dragVerticalSpeedComponent upward, while a vehicle
// gets 3 and one times. VelocityChange ignores mass, so heavy and light bodies gain the same
// speed.
void AnimationController::Push(engine::Rigidbody& body, float directionFactor, float upFactor,
                               const Vector3& offset) {
    const float scale = ForceScale(targetDistance());
    body.SetVelocity(Vector3::zero);
    body.AddForceAtPosition(-targetDirection() * scale * directionFactor +
                                Vector3::up * dragVerticalSpeedComponent * upFactor,
                            body.position() + offset, engine::ForceMode::VelocityChange);
}

// ---- wall climbing ----

void AnimationController::WallClimbCheck() {
    if (AnimOnGround) {
        SetHasWall(false);
    } else {
        bool wall = false;
        bool climbToTop = false;
        if (ClimbingSensors* sensors = climbingSensors.get()) {
            sensors->CheckWall(wall, climbToTop);
        }
        SetHasWall(wall);
        const float rising = rbody ? rbody->velocity().y : 0.0f;
        // The branches are ranked: a jump that is still rising, then the pull-up over the top,
        // then clinging. Clinging also excludes input.jump, so that a jump is not caught again by
        // the wall it leaves.
        if (input.jump && hasWall && rising > 0.0f) {
            if (::WeaponController* holder = weaponController.get()) {
                holder->ActivateFists();
            }
        } else if (climbToTop && animState == AnimState::WallClimb && !tweening) {
            ClimbingSensors* sensors = climbingSensors.get();
            engine::Transform* top = sensors != nullptr ? sensors->TopPoint.get() : nullptr;
            Tweener* tweener = Tweener::Instance();
            if (top != nullptr && tweener != nullptr) {
                tweening = true;
                // Aims about 0.67 beyond the top point, so that the character ends over the ledge
                // and not on its edge.
                const Vector3 local = top->localPosition() + Vector3::forward * kPullUpForward;
                const Vector3 over = transform()->TransformPoint(local);
                // The callback runs later and holds a Ptr instead of this, so a controller
                // destroyed during the tween is skipped.
                engine::Ptr<AnimationController> self(this);
                tweener->MoveTo(transform(), over, kPullUpTime, [self] {
                    if (AnimationController* controller = self.get()) {
                        controller->tweening = false;
                    }
                });
            }
        } else if (hasWall && !tweening && !input.jump &&
                   ropeState != RopeShootState::FlyStarting) {
            // A shot in FlyStarting does not get here: FlyStartingStep handles the wall itself,
            // after flyStartDelay has passed.
            ropeState = RopeShootState::Default;
            animState = AnimState::WallClimb;
            if (rbody) {
                rbody->SetUseGravity(false);
            }
            strafeAmount = input.inputMove.x;
            forwardAmount = input.inputMove.y;
            if (RopeNamespace::Rope* line = rope.get(); line != nullptr && line->RopeEnabled()) {
                line->Disable();
            }
            // Clinging ends the rope action too: nothing else would end it from here.
            ropeIsActive = false;
        }
    }
    if (animState != AnimState::WallClimb) {
        return;
    }
    // WallNormal is zero when the last contacts had no climbable surface. An impulse along it
    // would then do nothing, so the jump is not taken.
    if (input.jump && WallNormal != Vector3::zero) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !hasWall) {
        animState = AnimState::Move;
    }
}

void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (ClimbingSensors* sensors = climbingSensors.get()) {
        // Without this the next WallClimbCheck could find the same wall and set WallClimb again
        // once jump is released.
        sensors->DisableSensorsForJumpOffTheWall();
    }
    if (rbody) {
        rbody->AddForce(WallNormal * JumpOffTheWallForce, engine::ForceMode::Impulse);
    }
}

void AnimationController::OnCollisionStay(const engine::Collision& collision) {
    RopeFlightContact(collision);
    if (animState == AnimState::WallClimb) {
        FaceTheWall(collision);
    }
}

// Adds up the climbable normals and turns the character against their sum. Normals (0, 0, -1) and
// (-1, 0, 0) have a dot product of 0, below 0.8 (about 37 degrees), so reverseTurn is set; the sum
// becomes about (-0.71, 0, -0.71) and the character faces (0.71, 0, 0.71).
void AnimationController::FaceTheWall(const engine::Collision& collision) {
    WallNormal = Vector3::zero;
    reverseTurn = false;
    for (const engine::ContactPoint& contact : collision.contacts()) {
        // The first contact has nothing to differ from: only later ones can show a corner.
        if (WallNormal != Vector3::zero &&
            Vector3::Dot(contact.normal, WallNormal.normalized()) < kReverseTurnDot) {
            reverseTurn = true;
        }
        if (IsClimbAngle(contact.normal)) {
            WallNormal += contact.normal;
        }
    }
    if (WallNormal == Vector3::zero || !hasWall) {
        return;
    }
    WallNormal = WallNormal.normalized();
    Quaternion facing;
    if (LevelLook(-WallNormal, facing)) {
        if (rbody) {
            rbody->SetRotation(facing);
        }
        transform()->SetRotation(facing);
    }
}

void AnimationController::ClimbRootMotion() {
    engine::Rigidbody* body = rbody.get();
    const engine::Animator* animator = MainAnimator.get();
    if (body == nullptr || animator == nullptr) {
        return;
    }
    // The animation's velocity is brought into the character's own axes, where the forward part
    // can be replaced while sideways and upward motion stay the animation's, and is then turned
    // back.
    const Quaternion rotation = body->rotation();
    Vector3 local = Quaternion::Inverse(rotation) * animator->velocity();
    // Pressed into the wall, except round an outer corner.
    local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
    body->SetVelocity(rotation * local);
}

} // namespace Game::Character::CharacterController
