#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "game/characters/SurfaceSensor.h"

class UnderwaterEffect;

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character {

// The player's surface sensor: also drowns the player while it sits in a vehicle, and gives
// the underwater look its water height.
class PlayerSurfaceSensor : public SurfaceSensor {
public:
    void Awake() override;
    void Init() override;
    void FixedUpdate() override;

    // The death manager's resurrection callback; nothing to do yet.
    void OnResurrect(float resurrectionTime) { (void)resurrectionTime; }

    engine::Ptr<CharacterController::Player> player;
    engine::Ptr<::UnderwaterEffect> underwaterEffect;

private:
    engine::DelegateToken resurrectToken;
};

} // namespace Game::Character
