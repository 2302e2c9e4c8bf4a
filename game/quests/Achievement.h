#pragma once

#include "engine/core/Component.h"
#include "game/quests/IEvent.h"

// The base of the achievements that sit under the quest hub. For now what the hub calls:
// set-up, its stored state, whether it is done, and the notifications, which it ignores.
class Achievement : public engine::Component, public IEvent {
public:
    virtual void Init() {}
    virtual void SaveAchiev() {}
    virtual void LoadAchiev() {}

    void PlayerDeadEvent(DethType) override {}
    void NpcKilledEvent(const engine::Vector3&, Faction, HitEntity*, HitEntity*) override {}
    void PickedQwestItemEvent(const engine::Vector3&, QwestPickupType, BaseTask*) override {}
    void PointReachedEvent(const engine::Vector3&, BaseTask*) override {}
    void PointReachedByVehicleEvent(const engine::Vector3&, BaseTask*, DrivableVehicle*) override {}
    void GetIntoVehicleEvent(DrivableVehicle*) override {}
    void GetOutVehicleEvent(DrivableVehicle*) override {}
    void PickUpCollectionEvent(const std::string&) override {}
    void GetLevelEvent(int) override {}
    void GetShopEvent() override {}
    void BuyItemEvent(GameItem*) override {}
    void EquipItemEvent(int) override {}
    void VehicleDrawingEvent(DrivableVehicle*) override {}
    void PlayerLeaveZoneEvent(const engine::Vector3&, BaseTask*) override {}

    bool isDone = false;
};
