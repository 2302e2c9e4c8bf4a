#pragma once

#include "engine/math/Vector3.h"
#include "game/quests/DethType.h"
#include "game/quests/QwestPickupType.h"

#include <string>

namespace Game::Character::CharacterController {
class HitEntity;
enum class Faction : int;
} // namespace Game::Character::CharacterController

namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

class DrivableVehicle;
class GameItem;

// The fourteen gameplay notifications, in their slot order. The hub's relay forwards them to
// the current tasks of the active quests and to the active achievements; tasks and
// achievements implement them too.
class IEvent {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Faction = Game::Character::CharacterController::Faction;
    using BaseTask = Game::GlobalComponent::Qwest::BaseTask;
    using QwestPickupType = Game::GlobalComponent::Qwest::QwestPickupType;

    virtual ~IEvent() = default;

    virtual void PlayerDeadEvent(DethType type) = 0;
    virtual void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction,
                                HitEntity* victim, HitEntity* killer) = 0;
    virtual void PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType,
                                      BaseTask* relatedTask) = 0;
    virtual void PointReachedEvent(const engine::Vector3& position, BaseTask* task) = 0;
    virtual void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                            DrivableVehicle* vehicle) = 0;
    virtual void GetIntoVehicleEvent(DrivableVehicle* vehicle) = 0;
    virtual void GetOutVehicleEvent(DrivableVehicle* vehicle) = 0;
    virtual void PickUpCollectionEvent(const std::string& collectionName) = 0;
    virtual void GetLevelEvent(int level) = 0;
    virtual void GetShopEvent() = 0;
    virtual void BuyItemEvent(GameItem* item) = 0;
    virtual void EquipItemEvent(int itemID) = 0;
    // Raised when a vehicle drowns.
    virtual void VehicleDrawingEvent(DrivableVehicle* vehicle) = 0;
    virtual void PlayerLeaveZoneEvent(const engine::Vector3& position, BaseTask* task) = 0;
};
