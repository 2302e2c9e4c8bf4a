#pragma once

#include "engine/math/Vector3.h"
#include "game/quests/SuicideAchievment.h"

namespace Game::Character::CharacterController {
class HitEntity;
enum class Faction : int;
} // namespace Game::Character::CharacterController

class DrivableVehicle;

// The sink of the game's notifications, which the hub forwards to quests and achievements.
// For now the kill, level, death and vehicle notifications, counted.
class IEvent {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Faction = Game::Character::CharacterController::Faction;

    virtual ~IEvent() = default;
    virtual void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction,
                                HitEntity* victim, HitEntity* killer);
    // A level gained, for the achievements and tasks.
    virtual void GetLevelEvent(int level);
    // The player's death and its kind, for the tasks and the achievements.
    virtual void PlayerDeadEvent(SuicideAchievment::DethType kind);

    // The player got into, got out of, or drowns with a vehicle.
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle);
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle);
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle);
    // Every equip request, by the item's ID.
    virtual void EquipItemEvent(int /*itemID*/) {}

    int NpcKilledCount = 0;
    int GetIntoVehicleCount = 0;
    int GetOutVehicleCount = 0;
    int VehicleDrawingCount = 0;
    // The vehicle of the last of the three.
    DrivableVehicle* LastVehicle = nullptr;
    int LastLevelEvent = 0;
    int PlayerDeadCount = 0;
    SuicideAchievment::DethType LastDethType = SuicideAchievment::DethType::None;
};
