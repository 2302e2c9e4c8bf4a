/*
 * Feeds the bicycle's animator from BikeController each frame and runs the get-on sequence. Update
 * starts SitDown once per ride, guarded by sit; the routine raises isTweaking, which lets
 * LateUpdate call TweakingSkeleton until it switches the skeletons. Update does nothing until Init
 * has supplied an animator and a controller, and DeInit clears the guard for the next ride.
 */
#include "game/driving/BikeAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/driving/BikeController.h"

#include <cmath>

void BikeAnimatorController::Init(engine::Animator* anim) {
    tweakingTimer = 0.0f;
    playerInteractionsManager = PlayerInteractionsManager::Instance();
    bikeController = GetComponent<BikeController>();
    animator = anim;
    if (anim != nullptr) {
        anim->SetEnabled(true);
    }
}

void BikeAnimatorController::DeInit() {
    // A pending SitDown would otherwise still set "Enter" and "Sit" after the ride has ended.
    if (sitRoutine.valid()) {
        StopRoutine(sitRoutine);
        sitRoutine = {};
    }
    isTweaking = false;
    if (engine::Animator* anim = animator.get()) {
        anim->Rebind();
        anim->SetEnabled(false);
    }
    sit = false;
}

void BikeAnimatorController::Update() {
    engine::Animator* anim = animator.get();
    const BikeController* bike = bikeController.get();
    if (anim == nullptr || bike == nullptr) {
        return;
    }
    const PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    if (interactions != nullptr && interactions->inVehicle && !sit) {
        sitRoutine = StartRoutine(SitDown());
        sit = true;
    }
    anim->SetFloat("Steer", (bike->steerInput + 1.0f) * 0.5f);
    // Truncation lets only full input through: 0.7 gives 0, -1 gives -1.
    anim->SetInteger("Direction", static_cast<int>(std::trunc(bike->MotorInput)));
    // At 90 of 180 km/h this gives 2; a zero maxSpeed gives 0 instead of a division by zero.
    anim->SetFloat("Speed",
                   bike->maxSpeed != 0.0f ? bike->Speed * maxAnimatorSpid / bike->maxSpeed : 0.0f);
    anim->SetBool("Revers", bike->reversing);
}

engine::Routine BikeAnimatorController::SitDown() {
    isTweaking = true;
    // Two frame times longer than the skeleton move, so that LateUpdate has switched skeletons
    // before "Enter" is set.
    co_await engine::WaitForSeconds(2.0f * engine::Time::deltaTime() + tweakingTimeout);
    if (engine::Animator* anim = animator.get()) {
        anim->SetBool("Enter", true);
    }
    co_await engine::WaitForSeconds(TimeToSit);
    if (engine::Animator* anim = animator.get()) {
        anim->SetBool("Sit", true);
    }
    if (BikeController* bike = bikeController.get()) {
        bike->crashed = false;
    }
    sitRoutine = {};
}

void BikeAnimatorController::LateUpdate() {
    PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    if (!isTweaking || interactions == nullptr) {
        return;
    }
    tweakingTimer += engine::Time::deltaTime();
    interactions->TweakingSkeleton(interactions->CharacterHips(), interactions->DriverHips(), 0.0f);
    if (tweakingTimer >= tweakingTimeout) {
        interactions->SwitchSkeletons(true, true);
        tweakingTimer = 0.0f;
        isTweaking = false;
    }
}
