#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

// The root of a vehicle. For now what the player managers read: the hit box of its driver.
class DrivableVehicle : public engine::Component {
public:
    engine::Ptr<Game::Character::CharacterController::HitEntity> CurrentDriver;
};
