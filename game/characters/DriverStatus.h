#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

namespace engine {
class GameObject;
}

class DummyDriver;
namespace Game::Character::CharacterController {
class Player;
}

// The health entity of a vehicle's driver seat: what shots at the driver hit while someone
// drives. For the player it stands for the body, with the body's health, defence and faction;
// for an NPC rider it carries the rider's own.
class DriverStatus : public Game::Character::CharacterController::HitEntity {
public:
    using DamageType = Game::Character::CharacterController::DamageType;

    // Alive again; armoured when not Vulnerable; the driver lends its health and side.
    void Init(engine::GameObject* originalDriverGO, bool Vulnerable);

    void Drowning(float waterHeight, float counter) override;
    // In an armoured vehicle only Instant damage reaches the driver, unless the player drives
    // in robot form; the player takes the hit on its own body.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    bool IsPlayer = false;
    bool InArmoredVehicle = false;
    engine::Ptr<engine::GameObject> OriginalDriver;
    engine::Ptr<::DummyDriver> dummyDriver;
    engine::Ptr<Game::Character::CharacterController::Player> playerScript;
};
