#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/camera/Modes.h"
#include "game/core/ControlsType.h"

#include <string>
#include <vector>

class WeaponController;
class PlayerInitializer;

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
} // namespace Game::Character::CharacterController

// The record on the root of every player model: its parts and the camera, collision and
// control settings that go with it.
class PlayerSetuperHelper : public engine::Component {
public:
    engine::Ptr<Game::Character::CharacterController::Player> PlayerScript;
    engine::Ptr<::WeaponController> WeaponController;
    engine::Ptr<Game::Character::CharacterController::AnimationController> AnimationController;
    engine::Ptr<PlayerInitializer> Initializer;
    Game::Character::Modes::Modes::Type CameraModeType =
        Game::Character::Modes::Modes::Type::ThirdPerson;
    std::string CameraConfig = "Default";
    std::string CollisionConfigName = "Default";
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    // The vehicle panels of the model's vehicle form; empty for a model that does not
    // transform.
    std::vector<ControlsType> TransformationControlsPanels;
};
