#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class WeaponController;

namespace Game::Character {
class SurfaceSensor;
}
namespace Game::Character::CharacterController {
class AnimationController;
class Player;
} // namespace Game::Character::CharacterController

// Runs a player model's start-up in a fixed order: animation, weapons, body, water sensor.
class PlayerInitializer : public engine::Component {
public:
    // Fills the empty links from the object, then starts the parts.
    void Initialaize();

    engine::Ptr<Game::Character::CharacterController::AnimationController> PlayerAm;
    engine::Ptr<::WeaponController> PlayerWc;
    engine::Ptr<Game::Character::CharacterController::Player> PlayerStatus;
    engine::Ptr<Game::Character::SurfaceSensor> WaterSensor;
};
