#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

namespace engine {
class GameObject;
}

// The health entity of a vehicle's driver seat: what shots at the driver hit while someone
// drives. For the player it stands for the body, with the body's health, defence and faction.
class DriverStatus : public Game::Character::CharacterController::HitEntity {
public:
    // Alive again; armoured when not Vulnerable; a player driver lends its health and side.
    void Init(engine::GameObject* originalDriverGO, bool Vulnerable);

    bool IsPlayer = false;
    bool InArmoredVehicle = false;
    engine::Ptr<engine::GameObject> OriginalDriver;
};
