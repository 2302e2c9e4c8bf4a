// The get-in and get-out animations of the body and their end.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character::CharacterController {

namespace {

// The names are hashed once at static initialization, and each string has to match a parameter of
// the animator exactly.
const int VehicleTypeHash = engine::Animator::StringToHash("VehicleType");
const int GetInHash = engine::Animator::StringToHash("GetIn");
const int GetOutHash = engine::Animator::StringToHash("GetOut");
const int ForceGetHash = engine::Animator::StringToHash("ForceGet");
const int JumpOutHash = engine::Animator::StringToHash("JumpOut");
const int CharacterLeftFromVehicleHash = engine::Animator::StringToHash("CharacterLeftFromVehicle");
const int StartInCarHash = engine::Animator::StringToHash("StartInCar");
const int DeadInCarHash = engine::Animator::StringToHash("DeadInCar");

// Looks the component up on first use and keeps it in the controller. While none is found the
// lookup repeats on each call and the result is null, so callers check it.
engine::Animator* AnimatorOf(AnimationController& controller) {
    if (!controller.MainAnimator) {
        controller.MainAnimator = controller.GetComponent<engine::Animator>();
    }
    return controller.MainAnimator.get();
}

Player* PlayerOf(AnimationController& controller) {
    if (!controller.player) {
        controller.player = controller.GetComponent<Player>();
    }
    return controller.player.get();
}

// The handle is taken by value so that the coroutine owns its copy across the wait, and it is
// tested only afterwards because the controller may be gone by then.
engine::Routine ExitAnimEndAfter(engine::Ptr<AnimationController> self, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (AnimationController* controller = self.get()) {
        controller->ExitAnimEnd();
    }
}

} // namespace

// Feeds the animator for both directions, but only getting out has a timed end: it raises
// isGetinOutState and schedules ExitAnimEnd.
void AnimationController::GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force,
                                          bool isLeft, bool jump, bool jumpInAir) {
    engine::Animator* animator = AnimatorOf(*this);
    // One frame is the fallback delay. A current clip on the base layer replaces it with its
    // length times ExitTimeMultipler, so 2 seconds at a multiplier of 0.5 would wait 1 second.
    float delay = engine::Time::deltaTime();
    if (animator != nullptr) {
        animator->SetInteger(VehicleTypeHash, static_cast<int>(vehicleType));
        animator->SetBool(CharacterLeftFromVehicleHash, isLeft);
        animator->SetBool(JumpOutHash, jump);
        if (isGettingIn) {
            animator->SetTrigger(GetInHash);
            animator->SetBool(ForceGetHash, force);
        } else {
            animator->SetTrigger(GetOutHash);
            // A jump leaves ForceGet at its previous value; a jump in the air clears the ground
            // flag instead.
            if (!jump) {
                animator->SetBool(ForceGetHash, force);
            } else if (jumpInAir) {
                animator->SetBool(hashes.OnGround, false);
            }
        }
        const auto clips = animator->GetCurrentAnimatorClipInfo(BaseLayer);
        if (!clips.empty() && clips.front().clip) {
            delay = clips.front().clip->length() * ExitTimeMultipler;
        }
    }
    // Without an animator the body still leaves, after one frame.
    const engine::GameObject* animated =
        animator != nullptr ? animator->gameObject() : gameObject();
    // The flag must be up before the timer ends, since ExitAnimEnd ignores calls without it. An
    // inactive object gets neither flag nor timer.
    if (!isGettingIn && animated->activeInHierarchy()) {
        isGetinOutState = true;
        ExitAnimEndDelay(delay);
    }
}

void AnimationController::SetGetInTrigger(DrivableVehicle* vehicle) {
    engine::Animator* animator = AnimatorOf(*this);
    if (animator == nullptr || vehicle == nullptr) {
        return;
    }
    animator->SetTrigger(GetInHash);
    animator->SetInteger(VehicleTypeHash, static_cast<int>(vehicle->GetVehicleType()));
}

// Disables the body only when the flag was still down; with an exit already under way it changes
// nothing.
void AnimationController::ExitAnimStart() {
    if (!isGetinOutState) {
        if (Player* body = PlayerOf(*this)) {
            body->SetEnabled(false);
        }
    }
    isGetinOutState = true;
}

// Hands control back to the body once per exit. The flag is cleared last, so a later timer or a
// repeated call returns early; without a Player it stays raised.
void AnimationController::ExitAnimEnd() {
    Player* body = PlayerOf(*this);
    if (!isGetinOutState || body == nullptr) {
        return;
    }
    body->SetEnabled(true);
    // Prefers the collider the body already refers to and searches for the component only when
    // that is unset.
    if (body->collider) {
        body->collider->SetEnabled(true);
    } else if (auto* collider = body->GetComponent<engine::Collider>()) {
        collider->SetEnabled(true);
    }
    body->ShowWeapon();
    // Detaches the body from whatever it was parented to during the ride; a transformer keeps its
    // parent.
    if (!body->IsTransformer) {
        body->transform()->SetParent(nullptr);
    }
    body->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay) {
    StartRoutine(ExitAnimEndAfter(this, delay));
}

// Puts the body straight into the seated state. It schedules no end and leaves isGetinOutState
// alone.
void AnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    engine::Animator* animator = AnimatorOf(*this);
    if (animator == nullptr) {
        return;
    }
    animator->SetInteger(VehicleTypeHash, static_cast<int>(vehicleType));
    animator->SetBool(ForceGetHash, force);
    animator->SetBool(DeadInCarHash, driverDead);
    animator->SetTrigger(StartInCarHash);
}

// The sense is inverted: on hides the object and off shows it again.
void AnimationController::NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject) {
    if (hidedObject != nullptr) {
        hidedObject->SetActive(!on);
    }
}

} // namespace Game::Character::CharacterController
