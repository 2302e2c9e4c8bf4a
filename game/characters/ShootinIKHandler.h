#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

// Puts the player's left hand on a two-handed gun while it aims.
class ShootinIKHandler : public engine::Component {
public:
    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Ptr<engine::Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    engine::Ptr<engine::Transform> leftIKHandTarget;
    engine::Ptr<engine::Transform> leftIKHandHint;
    engine::Ptr<Game::Character::CharacterController::AnimationController> animationController;
};

namespace IKanimations {

// On a two-handed gun: leads the player's left hand to its grip while enabled.
class IKPointOnGun : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    engine::Ptr<ShootinIKHandler> IKHandler;
    engine::Ptr<engine::Transform> LeftHandTargetOnPlayer;
    engine::Ptr<engine::Transform> LeftHandHintOnWeapon;
    engine::Ptr<engine::Transform> LeftHandHintOnPlayer;
};

} // namespace IKanimations
