#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class GameItemVehicle;
namespace Game::GlobalComponent {
class ControlableObjectRespawner;
}
namespace Game::Vehicle {
class GarageSensor;
}

// The player's main vehicle: the choice kept in the save store under "MainVehicle" (the
// item's ID), its template handed to the garage's respawn spot.
class GarageManager : public engine::Component {
public:
    static constexpr const char* VehicleKey = "MainVehicle";

    // The stored manager, else the first one found in the scene (stored).
    [[nodiscard]] static GarageManager* Instance();

    void Awake() override;
    void Start() override;

    // Makes the item the main vehicle: stored, and swapped into the garage when it may be.
    // The spot's current template stores nothing.
    void SetVehicle(GameItemVehicle* vehicle);
    // The stored vehicle item replaces the spot's object; any other id (none, unknown, not a
    // vehicle, unreadable) leaves the spot as authored.
    void ResetVehicle();

    engine::Ptr<Game::GlobalComponent::ControlableObjectRespawner> MainRespawner;
    engine::Ptr<Game::Vehicle::GarageSensor> GarageSensor;

private:
    static engine::Ptr<GarageManager> instance;
};
