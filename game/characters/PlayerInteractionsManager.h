#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class DrivableVehicle;

namespace Game::Character::CharacterController {
class Player;
}

// Gets the player into and out of vehicles. For now only what others ask of it: whether the
// player is in a vehicle, and the player.
class PlayerInteractionsManager : public engine::Component {
public:
    // The stored manager; when none is stored, the scene is searched.
    [[nodiscard]] static PlayerInteractionsManager* Instance();
    // The current body, from PlayerManager.
    [[nodiscard]] Game::Character::CharacterController::Player* Player() const;

    void Awake() override;
    // Out of the vehicle at once, without the get-out animation; the vehicle's side comes
    // with the vehicles.
    void InstantExitVehicle() {
        inVehicle = false;
        sitInVehicle = false;
    }

    // The player died at the wheel; the vehicle's side comes with the vehicles.
    void DieInCar() { InstantExitVehicle(); }

    bool inVehicle = false;
    // The skeleton has reached the seated pose.
    bool sitInVehicle = false;
    // The vehicle chosen, entered or last driven.
    engine::Ptr<DrivableVehicle> LastDrivableVehicle;

private:
    static engine::Ptr<PlayerInteractionsManager> instance;
};
