#include "game/characters/Player.h"

namespace Game::Character::CharacterController {

// The body's side of vehicle entry and exit; least bodies until the vehicle entry lands.

void Player::GetInOutVehicle(bool /*isIn*/, bool /*force*/, DrivableVehicle* /*vehicle*/,
                             bool /*crash*/) {}
void Player::EnterToVehicleInstantly(DrivableVehicle* /*vehicle*/) {}
void Player::ForcedOutOfTheVehicle(const engine::Vector3& /*offset*/,
                                   DrivableVehicle* /*vehicle*/) {}
void Player::JumpOutFromVehicle(bool /*canWakeUp*/, float /*animationTimeLength*/,
                                bool /*isReplaceOnRagdoll*/, bool /*lookOnVehicleFirst*/,
                                bool /*jumpInAir*/, bool /*revertYRotateOnFinish*/,
                                DrivableVehicle* /*vehicle*/) {}
void Player::ProceedDriverStatus(DrivableVehicle* /*vehicle*/, bool /*isGettingIn*/,
                                 float /*delayedActivateTime*/) {}
void Player::DelayedDriverStatusActivator() {}
void Player::ApplyOffset(const engine::Vector3& /*offset*/) {}
void Player::MoveToCarStep(const engine::Vector2& /*moveInput*/) {
    move = engine::Vector3::zero;
}

} // namespace Game::Character::CharacterController
