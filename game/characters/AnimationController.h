#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Character::CharacterController {

// Moves and animates a humanoid body. For now what the body and its helpers read of it: the
// step's amounts, whether it stands on ground or aims, and its surface sensor.
class AnimationController : public engine::Component {
public:
    // Back to the neutral state (amounts cleared).
    virtual void Reset();

    [[nodiscard]] bool IsAming() const { return isAiming; }

    engine::Ptr<Game::Character::SurfaceSensor> SurfaceSensor;
    bool AnimOnGround = true;
    bool isAiming = false;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;

    // The controller's set-up for its body, run by the model's start-up; it comes with the
    // locomotion.
    virtual void Initialization() {}
};

} // namespace Game::Character::CharacterController
