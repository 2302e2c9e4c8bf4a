#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character::CharacterController {

// A simple player body for the camera kit's scenes: steered by the stick relative to the
// camera in the third-person mode, walking to clicked points in the RPG and RTS modes.
class DummyPlayer : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;

    engine::Ptr<engine::Transform> cam;
    engine::Ptr<Input::InputManager> inputManager;
    engine::Vector3 targetPos;

private:
    void ThirdPersonStep();
    void RPGStep(bool selectPreset);
};

} // namespace Game::Character::CharacterController
