#include "game/characters/AnimationController.h"

namespace Game::Character::CharacterController {

// The get-in and get-out animations; least bodies until the vehicle entry lands.

void AnimationController::GetInOutVehicle(VehicleType /*vehicleType*/, bool /*isGettingIn*/,
                                          bool /*force*/, bool /*isLeft*/, bool /*jump*/,
                                          bool /*jumpInAir*/) {}
void AnimationController::SetGetInTrigger(DrivableVehicle* /*vehicle*/) {}
void AnimationController::ExitAnimStart() {
    isGetinOutState = true;
}
void AnimationController::ExitAnimEnd() {
    isGetinOutState = false;
}
void AnimationController::ExitAnimEndDelay(float /*delay*/) {}
void AnimationController::StartInCar(VehicleType /*vehicleType*/, bool /*force*/,
                                     bool /*driverDead*/) {}
void AnimationController::NotAnimatedGetInOutVehicle(bool /*on*/,
                                                     engine::GameObject* /*hidedObject*/) {}

} // namespace Game::Character::CharacterController
