#include "game/characters/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace Game::Character::CharacterController {

// Least bodies until the locomotion lands: the hooks do nothing and the queries answer the
// neutral state.

void AnimationController::FixedUpdate() {}
void AnimationController::OnAnimatorMove() {}
void AnimationController::OnAnimatorIK(int /*layerIndex*/) {}
void AnimationController::OnCollisionEnter(const engine::Collision& /*collision*/) {}
void AnimationController::OnCollisionStay(const engine::Collision& /*collision*/) {}
void AnimationController::OnCollisionExit(const engine::Collision& /*collision*/) {}

void AnimationController::Initialization() {}
void AnimationController::ComponentInitialize() {}
void AnimationController::SetUpAnimator() {}
void AnimationController::InicializeWithoutDestroyChildAnimator() {
    ComponentInitialize();
}
void AnimationController::SetAnimator(engine::Animator* animator) {
    MainAnimator = animator;
}
void AnimationController::UpdatePlayerStats() {}

void AnimationController::Move(const Input& record) {
    input = record;
}

void AnimationController::Reset() {
    forwardAmount = 0.0f;
    turnAmount = 0.0f;
    strafeAmount = 0.0f;
    isAiming = false;
}

bool AnimationController::CanStartSuperFly() const {
    return animState != AnimState::WallClimb && !ropeIsActive;
}
bool AnimationController::CanShootInCurrentState() const {
    return true;
}
bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return false;
}
bool AnimationController::NeedCollisionCheckInCurrentState() const {
    return true;
}
void AnimationController::ClimbStart() {}
void AnimationController::ClimbEnd() {}
void AnimationController::Smash() {}
bool AnimationController::HasRobotInFront() const {
    return false;
}
void AnimationController::PreventStandingInLowHeadroom() {}
bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Fly ||
           animState == AnimState::Crouch;
}

void AnimationController::StartSuperFlying() {}
void AnimationController::StopSuperFlying() {}
void AnimationController::SetCollisionInvulStatus(bool status) {
    RDCollInvulOnFly = status;
}
void AnimationController::SetExplosionInvulStatus(bool status) {
    RDExpInvulOnFly = status;
}
void AnimationController::SetCapsuleToVertical() {}
void AnimationController::SetCapsuleToHorizontal() {}
void AnimationController::ResetDrag() {}
void AnimationController::ResetCollisionNormal() {
    collisionNormal = engine::Vector3::zero;
    resetNearWalls = true;
}

void AnimationController::SetGliding(bool on) {
    gliding = on;
}
bool AnimationController::IsClimbAngle(const engine::Vector3& normal) const {
    return std::abs(engine::Vector3::Dot(engine::Vector3::up, normal)) < climbDotParameter;
}

} // namespace Game::Character::CharacterController
