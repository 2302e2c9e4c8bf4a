#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine
namespace Game::GlobalComponent {
class ControlableObjectRespawner;
}
class VehicleSource;

namespace Game::Vehicle {

// The garage's trigger volume. It knows which vehicles stand inside and who else is in it,
// and holds a swap to a newly chosen main vehicle back until the garage is empty and the old
// vehicle is parked in it without the player, or gone; a held swap is tried again every
// second and whenever the sensor is switched on.
class GarageSensor : public engine::Component {
public:
    // The last sensor created.
    [[nodiscard]] static GarageSensor* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Swaps the spot's vehicle now when it may (the first, direct swap returns the old one at
    // once), else switches the spot's template and holds the swap.
    void SpawnNewVehicle(engine::GameObject* newVehiclePrefab);
    // Nobody in the spot's vehicle or in the garage, the vehicle parked inside (or gone), and
    // every vehicle inside back in its pool.
    bool CheckSpawnAvaible();

    engine::Ptr<Game::GlobalComponent::ControlableObjectRespawner> GarageRespawner;
    std::vector<engine::Ptr<VehicleSource>> enteredVehicles;
    std::vector<engine::Ptr<VehicleSource>> toRemove;
    std::function<bool(const engine::Ptr<VehicleSource>&)> toRemovePredicate;
    std::optional<SlowUpdateProc> slowUpdateProc;
    bool garageOccupied = false;
    bool spawnRequest = false;
    engine::Ptr<engine::GameObject> newVehicle;

private:
    static engine::Ptr<GarageSensor> instance;

    void SlowUpdate();
    // Someone that is no vehicle: a solid collider on a body, not part of a vehicle.
    [[nodiscard]] static bool IsSomeone(const engine::Collider& other);
    // Occupants that left without an exit (switched off, destroyed) are let go.
    void ForgetGone();

    // Tracked from enter to exit: stays stop once both sides rest, and someone standing
    // still would stop counting after about two seconds.
    std::vector<engine::Ptr<engine::Collider>> occupants;
};

} // namespace Game::Vehicle
