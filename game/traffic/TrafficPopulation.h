#pragma once

#include "game/city/TrafficManager.h"

namespace engine {
class GameObject;
}

class DrivableVehicle;
class DummyDriver;

// What the traffic's spawns do with the player, vehicles, drivers and brains: the player's
// police standing, level and hostility, the spawn radius of a vehicle template, the parts the
// pools pre-warm, the drivers each kind of vehicle gets (a traffic driver, a police autopilot,
// a wild transformer's autopilot, a helicopter pilot, and the visible seated driver), their
// counting callbacks, and a pedestrian's brain on its lane.
class TrafficPopulation : public TrafficManager::Behaviour {
public:
    using VehicleSpawn = TrafficManager::VehicleSpawn;
    using Faction = TrafficManager::Faction;

    static void Install();

    [[nodiscard]] float PlayerRelationsValue(Faction faction) override;
    [[nodiscard]] bool IsHostileToPlayer(Faction faction) override;
    [[nodiscard]] int PlayerLevel() override;
    [[nodiscard]] bool SpawnRadius(const VehicleSpawn& spawn, float& radius) override;
    void CollectPrewarm(TrafficManager& traffic,
                        std::vector<engine::GameObject*>& objects) override;
    void SetupVehicle(TrafficManager& traffic, const VehicleSpawn& spawn,
                      engine::GameObject& vehicle) override;
    void SetupPedestrian(TrafficManager& traffic, BaseNPC& npc, RoadMapPoint& from,
                         RoadMapPoint& to, int lane) override;
    [[nodiscard]] Faction FactionOf(BaseNPC& npc) override;
    [[nodiscard]] bool HasAutopilot(engine::GameObject& vehicle) override;

    // The pilot, its counter, the seated driver, the start and the lift of a police
    // helicopter.
    static void SetupVehicleAsHelicopter(TrafficManager& traffic, const VehicleSpawn& spawn,
                                         DrivableVehicle& vehicle);
};
