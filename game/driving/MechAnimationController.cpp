/*
 * Turns a mech's inputs into animator parameters and works out whether the mech stands on ground
 * and whether it may show a shot. Awake finds the components and hashes the parameter names, so it
 * has to run before Move, StandUp or Down can take effect. Move is called with each new set of
 * inputs, while FixedUpdate runs the ground probe at its own slower pace. StandUp and Down bracket
 * a ride: Down leaves a delayed switch-off pending, and StandUp cancels it.
 */
#include "game/driving/MechAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechGunController.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

void MechAnimationController::RegisterMethods(engine::MethodTable& table) {
    // Down and StandUp name the method by this same string, so the three uses must stay in step.
    table.Add(DisableAnimatorName, &MechAnimationController::DisableAnimator);
}

void MechAnimationController::Awake() {
    animator = GetComponent<engine::Animator>();
    if (!animator) {
        animator = GetComponentInChildren<engine::Animator>(true);
    }
    drivableMech = GetComponent<Game::Mech::DrivableMech>();
    TurnHash = engine::Animator::StringToHash("Turn");
    ForwardHash = engine::Animator::StringToHash("Forward");
    UpHash = engine::Animator::StringToHash("Up");
    DownHash = engine::Animator::StringToHash("Down");
    Right90Hash = engine::Animator::StringToHash("Right90");
    Left90Hash = engine::Animator::StringToHash("Left90");
    Turn180Hash = engine::Animator::StringToHash("Turn180");
    makeShootHash = engine::Animator::StringToHash("MakeShoot");
    slowUpdateProc.emplace([this] { CheckGround(); }, 0.1f);
}

void MechAnimationController::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void MechAnimationController::CheckGround() {
    // The start is lifted by 0.1 so that the ray does not begin at or below the surface; with a
    // length of 0.5 it reaches 0.4 under the mech's position.
    engine::Physics::RaycastAll(
        engine::Ray(transform()->position() + Vector3::up * 0.1f, Vector3::down), hits, 0.5f,
        groundLayerMask);
    std::sort(hits.begin(), hits.end(), rayHitComparer);
    // Cleared again without a solid hit, so that a mech walking off an edge is not left
    // standing on the ground it had.
    OnGround = std::any_of(hits.begin(), hits.end(), [](const engine::RaycastHit& hit) {
        return hit.collider != nullptr && !hit.collider->isTrigger();
    });
}

bool MechAnimationController::ShotPermitted() const {
    const Game::Mech::DrivableMech* mech = drivableMech.get();
    const MechGunController* guns = mech != nullptr ? mech->GunController() : nullptr;
    // Without a mech or its guns the direction cannot be judged, so no shot is shown.
    if (guns == nullptr) {
        return false;
    }
    const engine::Camera* camera = nullptr;
    if (const auto* cameras = Game::Character::CameraManager::Instance()) {
        camera = cameras->VelixCamera.get();
    }
    if (camera == nullptr) {
        camera = engine::Camera::main();
    }
    const Vector3 view =
        camera != nullptr ? camera->transform()->forward() : transform()->forward();
    return guns->DirectionPermittedForShooting(view);
}

void MechAnimationController::Move(const MechInputs& inputs) {
    engine::Animator* mech = animator.get();
    if (mech == nullptr) {
        return;
    }
    mech->SetFloat(ForwardHash, inputs.move.y);
    mech->SetFloat(TurnHash, inputs.move.x);
    // The spider stops here: no turn triggers and no shot flag are sent for it.
    if (isSpider) {
        return;
    }
    makeShoot = false;
    // One press gives one turn: firing a trigger clears the flag, and it is set again once both
    // buttons are up and the stick is above -0.9. Holding right90 for 50 steps fires Right90 once.
    // Right wins over left, and both win over the stick.
    if (buttonsAvailableForUse) {
        if (inputs.right90) {
            mech->SetTrigger(Right90Hash);
            buttonsAvailableForUse = false;
        } else if (inputs.left90) {
            mech->SetTrigger(Left90Hash);
            buttonsAvailableForUse = false;
        } else if (inputs.move.y <= turnBackInputValue) {
            mech->SetTrigger(Turn180Hash);
            buttonsAvailableForUse = false;
        }
    } else if (!inputs.right90 && !inputs.left90 && inputs.move.y > turnBackInputValue) {
        // Above, not at: a stick held at exactly -0.9 would fire a new turn every step.
        buttonsAvailableForUse = true;
    }
    // y is compared with its sign and x without: y = 0.5 refuses the shot, y = -0.5 goes on to the
    // direction check, and x must stay within 0.1 either way.
    if (std::abs(inputs.move.x) < 0.1f && inputs.move.y < 0.1f && inputs.fire) {
        makeShoot = ShotPermitted();
    }
    mech->SetBool(makeShootHash, makeShoot);
}

void MechAnimationController::StandUp() {
    // Back in within the sit-down's wait: its switch-off would stop the mech mid-ride.
    CancelInvoke(DisableAnimatorName);
    // Upright. The animator sits on the root itself, so its heading is the mech's and stays.
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f));
    if (engine::Animator* mech = animator.get()) {
        // Enabled before the trigger, because an earlier Down may have left the animator off.
        mech->SetEnabled(true);
        mech->SetTrigger(UpHash);
    }
}

void MechAnimationController::Down() {
    if (engine::Animator* mech = animator.get()) {
        mech->SetTrigger(DownHash);
    }
    Invoke(DisableAnimatorName, DisableAnimatorDelay);
}

void MechAnimationController::DisableAnimator() {
    if (engine::Animator* mech = animator.get()) {
        mech->SetEnabled(false);
    }
}
