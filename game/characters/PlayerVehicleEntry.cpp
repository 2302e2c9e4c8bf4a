// The body's side of vehicle entry and exit: the walk to the door, getting in and out,
// jumping out of a moving vehicle and the driver-status object left in the seat.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/weapons/WeaponController.h"

namespace Game::Character::CharacterController {

using engine::Vector3;

namespace {

// Fetches the manager on first use and keeps it in the body. The result can still be null, so
// callers test it.
PlayerInteractionsManager* Interactions(Player& body) {
    if (!body.playerInteractionsManager) {
        body.playerInteractionsManager = PlayerInteractionsManager::Instance();
    }
    return body.playerInteractionsManager.get();
}

// Looks the component up again whenever the stored handle is empty, so it works before the field
// has been filled.
engine::Collider* BodyCollider(Player& body) {
    if (!body.collider) {
        body.collider = body.GetComponent<engine::Collider>();
    }
    return body.collider.get();
}

engine::Rigidbody* BodyRigidbody(Player& body) {
    if (!body.rigidbody) {
        body.rigidbody = body.GetComponent<engine::Rigidbody>();
    }
    return body.rigidbody.get();
}

// Shared by the paths that end the walk to the car: an agent left enabled would go on steering the
// transform.
void DisableAgent(Player& body) {
    if (engine::NavMeshAgent* agent = body.agent.get()) {
        agent->SetEnabled(false);
    }
}

// A null target is ignored, so the camera keeps following what it followed before.
void SetCameraTarget(engine::Transform* target) {
    if (target == nullptr) {
        return;
    }
    if (auto* camera = Game::Character::CameraManager::Instance()) {
        camera->SetCameraTarget(target);
    }
}

// Runs in three stages. The exit animation starts at once, the body moves to the jump-out point
// after the next physics step, and after animationTimeLength seconds the body gets back its
// collider, physics and control. Ragdoll and half turn come last because they work on the restored
// body.
engine::Routine JumpOut(engine::Ptr<Player> self, bool canWakeUp, float animationTimeLength,
                        bool isReplaceOnRagdoll, bool jumpInAir, bool revertYRotateOnFinish) {
    Player* body = self.get();
    AnimationController* controller = body->animController.get();
    PlayerInteractionsManager* interactions = Interactions(*body);
    // Kept as a handle and tested again after the waits, since the vehicle may be gone by then.
    engine::Ptr<DrivableVehicle> vehicle =
        interactions != nullptr ? interactions->LastDrivableVehicle : nullptr;
    if (controller != nullptr) {
        controller->tweakStart = false;
        controller->SetEnabled(true);
        controller->ExitAnimStart();
        if (controller->MainAnimator) {
            controller->MainAnimator->SetEnabled(true);
        }
        const VehicleType type = vehicle ? vehicle->GetVehicleType() : VehicleType::Any;
        controller->GetInOutVehicle(type, false, false, true, true, jumpInAir);
    }
    co_await engine::WaitForFixedUpdate();

    // A dead body is not moved to the jump-out point, but the camera still goes to its hips.
    if (vehicle && vehicle->VehiclePoints.JumpOutPosition && !body->Dead) {
        body->transform()->SetPosition(vehicle->VehiclePoints.JumpOutPosition->position());
    }
    SetCameraTarget(body->GetHips());
    co_await engine::WaitForSeconds(animationTimeLength);

    // From here on the routine undoes what getting in switched off: parent, collider, kinematic
    // body and the Player component itself. It waits for the animation so that physics and input
    // do not disturb it.
    body->transform()->SetParent(nullptr);
    if (engine::Collider* collider = BodyCollider(*body)) {
        collider->SetEnabled(true);
    }
    if (engine::Rigidbody* rigidbody = BodyRigidbody(*body)) {
        rigidbody->SetIsKinematic(false);
    }
    body->SetEnabled(true);
    if (body->CharacterSensor) {
        body->CharacterSensor->gameObject()->SetActive(true);
    }
    // Closes the ExitAnimStart made before the first wait; the two calls belong together.
    if (controller != nullptr) {
        controller->ExitAnimEnd();
    }
    if (isReplaceOnRagdoll) {
        body->ReplaceOnRagdoll(canWakeUp, false);
        // The hips are asked for only after the replacement, because the ragdoll that owns them is
        // made by it. The camera then follows the ragdoll instead of the body.
        if (engine::Transform* hips = body->GetRagdollHips()) {
            SetCameraTarget(hips);
            engine::Rigidbody* vehicleBody = vehicle ? vehicle->MainRigidbody() : nullptr;
            auto* hipsBody = hips->GetComponent<engine::Rigidbody>();
            if (hipsBody != nullptr) {
                // The ragdoll is thrown along with the vehicle. VelocityChange ignores mass, so a
                // vehicle moving at 10 units per second adds 30 in its direction plus 0.2 upwards;
                // without a vehicle body only the small lift remains.
                const Vector3 carried =
                    vehicleBody != nullptr ? vehicleBody->velocity() * 3.0f : Vector3::zero;
                hipsBody->AddForce(carried + Vector3::up * 0.2f, engine::ForceMode::VelocityChange);
            }
        }
    }
    if (revertYRotateOnFinish) {
        engine::Transform* transform = body->transform();
        // Turns the body by half a circle: a forward of (0, 0, 1) becomes (0, 0, -1). The camera
        // below reads forward after this turn, so both end up facing the same way.
        transform->SetRotation(engine::Quaternion::LookRotation(-transform->forward()));
        if (auto* camera = Game::Character::CameraManager::Instance();
            camera != nullptr && camera->VelixCamera) {
            engine::Transform* view = camera->VelixCamera->transform();
            view->SetRotation(engine::Quaternion::LookRotation(transform->forward()));
        }
    }
    body->ResetRotation();
    // Clears the token so that the next jump does not try to stop a routine that has already
    // ended.
    body->jumpOutRoutine = {};
}

engine::Routine ActivateDriverStatusAfter(engine::Ptr<Player> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The player may have been destroyed during the wait. The token is cleared first, since this
    // routine is no longer pending.
    if (Player* body = self.get()) {
        body->driverStatusActivation = {};
        body->DelayedDriverStatusActivator();
    }
}

} // namespace

// One physics step of the automatic walk to the car. It ends the walk, starts the entry, or leaves
// a horizontal unit direction in move; the order of the checks decides which wins when several
// apply. Every early return leaves move at zero.
void Player::MoveToCarStep(const engine::Vector2& moveInput) {
    move = Vector3::zero;
    PlayerInteractionsManager* interactions = Interactions(*this);
    DrivableVehicle* vehicle =
        interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
    if (vehicle == nullptr || !CarToMove) {
        MoveToCar = false;
        DisableAgent(*this);
        return;
    }
    // The timer counts only while the vehicle is slow enough; a fast one sets it back to zero, so
    // the timeout measures an unbroken wait.
    MoveToCarTimer += engine::Time::fixedDeltaTime();
    // Either way: a car reversing fast drives off just the same.
    if (std::fabs(vehicle->Speed()) > BlocketMoveToCarSpeed) {
        MoveToCarTimer = 0.0f;
    } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->IsAbleToInteractWithVehicle()) {
        DisableAgent(*this);
        MoveToCar = false;
        interactions->InteractionWithVehicle();
        return;
    }
    const Vector3 position = transform()->position();
    if (Vector3::Distance(position, vehicle->transform()->position()) > RangeToStop) {
        MoveToCar = false;
        DisableAgent(*this);
    }
    // Any stick movement cancels the walk and gives control back. The timeout is tested earlier,
    // so in a step where both apply the entry wins.
    if (moveInput.sqrMagnitude() > 0.0f) {
        MoveToCar = false;
        DisableAgent(*this);
        interactions->RemoveObstacles();
        return;
    }
    engine::NavMeshAgent* walker = agent.get();
    if (walker == nullptr) {
        return;
    }
    // Enabled again in each step because the cancelling paths switch it off. A destination can
    // only be set while the agent stands on the navigation mesh, hence the test below.
    walker->SetEnabled(true);
    const Vector3 door = CarToMove->position();
    if (walker->isOnNavMesh()) {
        walker->SetDestination(door);
    }
    Vector3 offset;
    // DistanceForDoor is compared with a squared distance: a value of 4 means two units. The door
    // test comes last, so it runs only for a body that is near and allowed to enter; the offset it
    // fills is not used here.
    if (Vector3::SqrMagnitude(door - position) <= DistanceForDoor &&
        interactions->IsAbleToInteractWithVehicle() &&
        !vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, true)) {
        walker->SetEnabled(false);
        MoveToCar = false;
        interactions->InteractionWithVehicle();
        return;
    }
    // Created on the first step that needs it and then kept, so that direction samples add up
    // across steps.
    if (!velocityFilter) {
        velocityFilter.emplace(10, 1.0f);
    }
    Vector3 toSteering = walker->steeringTarget() - position;
    // Height is dropped before normalizing, otherwise a slope would shorten the horizontal part of
    // the direction.
    toSteering.y = 0.0f;
    const Vector3 direction = toSteering.normalized();
    velocityFilter->AddSample({direction.x, direction.z});
    const engine::Vector2 average = velocityFilter->GetValue();
    // Averaging shortens a direction: (1, 0) and (0, 1) give (0.5, 0.5), about 0.71 long.
    // Normalizing again keeps the walking speed independent of how sharply the path bends.
    move = Vector3(average.x, 0.0f, average.y).normalized();
}

// Switches the body's parts for sitting or standing first, then chooses between an animated
// passage and an instant one. A null vehicle changes nothing and raises no event.
void Player::GetInOutVehicle(bool isIn, bool force, DrivableVehicle* vehicle, bool crash) {
    if (vehicle == nullptr) {
        return;
    }
    AnimationController* controller = animController.get();
    if (controller != nullptr) {
        controller->SetEnabled(!isIn);
    }
    if (engine::Collider* body = BodyCollider(*this)) {
        body->SetEnabled(!isIn);
    }
    // A transformer's rigidbody keeps its kinematic state in both directions.
    if (!IsTransformer) {
        if (engine::Rigidbody* body = BodyRigidbody(*this)) {
            body->SetIsKinematic(isIn);
        }
    }
    if (isIn) {
        SetEnabled(false);
        if (::WeaponController* weapons = WeaponController()) {
            weapons->HideWeapon();
        }
    } else {
        if (controller != nullptr && controller->MainAnimator) {
            controller->MainAnimator->SetEnabled(true);
        }
        // With an exit animation ahead the weapon stays hidden for now; without one, or after a
        // crash, nothing has to be waited for.
        if (!vehicle->HasExitAnimation() || crash) {
            ShowWeapon();
        }
    }
    Vector3 offset;
    bool animated = false;
    if (isIn) {
        // The timer tells how the body got here: below the timeout it may play the entry, at or
        // above it the walk was given up and the body is put in directly.
        if (MoveToCarTimer < MoveToCarTimeout && vehicle->HasEnterAnimation()) {
            animated = true;
        } else {
            EnterToVehicleInstantly(vehicle);
            // Reset after use, or the next entry would also skip its animation.
            MoveToCarTimer = 0.0f;
        }
    } else {
        // The call also fills offset, which both outcomes need: the forced exit adds it to the
        // vehicle's position, the animated one uses it to choose the side.
        const bool blocked =
            vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, false);
        if (!blocked && !crash && vehicle->HasExitAnimation()) {
            animated = true;
        } else {
            ForcedOutOfTheVehicle(offset, vehicle);
        }
    }
    if (animated) {
        vehicle->AnimateGetInOut = true;
        const bool left = vehicle->PointOnTheLeft(transform()->position() + offset);
        // The body is placed at the door before the animation starts, so the clip plays from the
        // right spot. A transformer stays where it is.
        if (!isIn && !IsTransformer) {
            transform()->SetPosition(vehicle->GetExitPosition(left));
        }
        if (controller != nullptr) {
            controller->GetInOutVehicle(vehicle->GetVehicleType(), isIn, force, left, false, false);
        }
    }
    // The driver is released only after the exit branches above have finished with the vehicle.
    if (!isIn) {
        vehicle->ResetDriver();
    }
    if (::WeaponController* weapons = WeaponController()) {
        weapons->CheckReloadOnWakeUp();
    }
    // Raised last, when the body's switches are set. An animated passage may still be playing at
    // this point.
    PlayerGetInOutVehicleEvent(isIn);
}

// Seats the body without the entry clip: the animator is stopped, the body is put at the first
// entry point and, where the vehicle does not drive the player's animations, the skeleton is posed
// by hand.
void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    vehicle->AnimateGetInOut = false;
    AnimationController* controller = animController.get();
    if (controller != nullptr && controller->MainAnimator) {
        controller->MainAnimator->SetEnabled(false);
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    // Only the first entry point counts here, whichever side the body stood on. A missing point
    // leaves the position unchanged.
    if (!IsTransformer && !points.empty() && points[0]) {
        transform()->SetPosition(points[0]->position());
        transform()->SetLocalRotation(engine::Quaternion::identity);
    }
    if (vehicle->IsControlsPlayerAnimations() || controller == nullptr) {
        return;
    }
    controller->SetGetInTrigger(vehicle);
    // The animator must be off while the bones are set below, because a running one would write
    // its own pose over them.
    if (controller->MainAnimator) {
        controller->MainAnimator->SetEnabled(false);
    }
    if (PlayerInteractionsManager* interactions = Interactions(*this)) {
        interactions->MoveCharacterToSitPosition(interactions->CharacterHips(),
                                                 interactions->DriverHips(), 1.0f);
        interactions->TweakingSkeleton(interactions->CharacterHips(), interactions->DriverHips(),
                                       1.0f);
    }
}

// Fallback for a blocked door, a crash or a vehicle without an exit clip: the body appears beside
// the vehicle at once.
void Player::ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle* vehicle) {
    // Detached first, so the vehicle no longer carries the body along once it has been placed.
    transform()->SetParent(nullptr);
    AnimationController* controller = animController.get();
    if (controller != nullptr && controller->MainAnimator) {
        // Rebind returns the skeleton to its default pose, clearing what was left of the sitting
        // pose.
        controller->MainAnimator->Rebind();
    }
    vehicle->AnimateGetInOut = false;
    SetEnabled(true);
    // The offset is in world axes: a vehicle at (10, 0, 5) with an offset of (2, 0, 0) puts the
    // body at (12, 0, 5).
    transform()->SetPosition(vehicle->transform()->position() + offset);
    if (controller != nullptr) {
        // No clip plays, so both ends of the exit are run back to back to leave the controller in
        // its finished state.
        controller->ExitAnimStart();
        controller->ExitAnimEnd();
    }
}

// Starts the timed jump and frees the driver's seat. The routine takes its vehicle from the
// interactions manager; the vehicle passed here serves only to reset the driver. A transformer
// skips the jump but still frees the seat.
void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool /*lookOnVehicleFirst*/, bool jumpInAir,
                                bool revertYRotateOnFinish, DrivableVehicle* vehicle) {
    if (!IsTransformer) {
        // One jump at a time: a later one (the death's) replaces a running one.
        if (jumpOutRoutine.valid()) {
            StopRoutine(jumpOutRoutine);
        }
        jumpOutRoutine =
            StartRoutine(JumpOut(this, canWakeUp, animationTimeLength, isReplaceOnRagdoll,
                                 jumpInAir, revertYRotateOnFinish));
    }
    if (vehicle != nullptr) {
        vehicle->ResetDriver();
    }
}

// Puts a pooled driver-status object into the seat on entry and gives it back on exit. While
// seated, damage to that object is passed on to the vehicle.
void Player::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn,
                                 float delayedActivateTime) {
    // A pending activation belongs to the seat it was made for, never to the next one.
    if (driverStatusActivation.valid()) {
        StopRoutine(driverStatusActivation);
        driverStatusActivation = {};
    }
    if (!isGettingIn) {
        // The two fields are not cleared here: the before-return callback registered on entry does
        // it, whoever returns the object.
        if (InitiatedDriverStatus) {
            PoolManager::Instance().ReturnToPool(InitiatedDriverStatus->gameObject());
        }
        return;
    }
    if (vehicle == nullptr || !DriverStatusPrefab) {
        return;
    }
    engine::GameObject* taken = PoolManager::Instance().GetFromPool(DriverStatusPrefab.get());
    if (taken == nullptr) {
        return;
    }
    initiatedDriverStatusGO = taken;
    auto* status = taken->GetComponent<::DriverStatus>();
    // The callbacks can outlive both player and vehicle, so they hold handles and test them when
    // called.
    engine::Ptr<Player> self = this;
    engine::Ptr<DrivableVehicle> seat = vehicle;
    engine::DelegateToken damageToken;
    if (status != nullptr) {
        damageToken = status->DamageEvent.Add(vehicle, [seat](float damage, HitEntity* owner) {
            if (DrivableVehicle* driven = seat.get()) {
                driven->OnDriverStatusDamageEvent(damage, owner);
            }
        });
    }
    engine::Ptr<::DriverStatus> statusHandle = status;
    // The object will be reused, so its damage listener has to go before it returns to the pool;
    // otherwise the next driver's hits would also reach this vehicle.
    PoolManager::Instance().AddBeforeReturnEvent(
        taken, [self, statusHandle, damageToken](engine::GameObject*) {
            if (::DriverStatus* returned = statusHandle.get()) {
                returned->DamageEvent.Remove(damageToken);
            }
            if (Player* body = self.get()) {
                body->initiatedDriverStatusGO = nullptr;
                body->InitiatedDriverStatus = nullptr;
            }
        });
    // The parent is set first because the position and rotation below are local to the vehicle.
    taken->transform()->SetParent(vehicle->transform());
    if (const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get()) {
        taken->transform()->SetLocalPosition(specific->PlayerDriverStatusPosition);
        taken->transform()->SetLocalEulerAngles(specific->PlayerDriverStatusRotation);
    } else {
        taken->transform()->SetLocalPosition(Vector3::zero);
        taken->transform()->SetLocalRotation(engine::Quaternion::identity);
    }
    InitiatedDriverStatus = status;
    if (status != nullptr) {
        status->Init(gameObject(), vehicle->DriverIsVulnerable());
    }
    vehicle->CurrentDriver = status;
    // A delay hides the object until the routine shows it. With zero or less it is used at once,
    // and no routine is started.
    if (delayedActivateTime > 0.0f) {
        taken->SetActive(false);
        driverStatusActivation = StartRoutine(ActivateDriverStatusAfter(this, delayedActivateTime));
    }
}

void Player::DelayedDriverStatusActivator() {
    // Acts on whichever status is current; once that has gone back to the pool the handle is null
    // and nothing happens.
    if (engine::GameObject* status = initiatedDriverStatusGO.get()) {
        status->SetActive(true);
    }
}

void Player::ApplyOffset(const Vector3& offset) {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    engine::Ptr<Player> self = this;
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps copies of
    // its parameters, while captures would die with the temporary lambda at the first wait.
    StartRoutine([](engine::Ptr<Player> body, Vector3 by) -> engine::Routine {
        co_await engine::WaitForEndOfFrame();
        if (Player* player = body.get()) {
            // Added to the position at the end of the frame, not at the call: a body called at x 3
            // that moves to 5 ends at 7 with an offset of 2.
            player->transform()->SetPosition(player->transform()->position() + by);
        }
    }(self, offset));
}

} // namespace Game::Character::CharacterController
