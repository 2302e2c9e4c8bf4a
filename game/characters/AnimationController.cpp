#include "game/characters/AnimationController.h"

namespace Game::Character::CharacterController {

void AnimationController::Reset() {
    forwardAmount = 0.0f;
    turnAmount = 0.0f;
    strafeAmount = 0.0f;
    isAiming = false;
}

} // namespace Game::Character::CharacterController
