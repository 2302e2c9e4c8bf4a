/*
 * Records the notifications that pass through the quest hub without taking away the game's own
 * handling of them. On puts a counting relay into the hub's Event, and from then on each override
 * notes its count or last value and passes the same arguments to the base version. The totals
 * start at zero with the relay and are not reset here, so a test that needs a difference must
 * remember the earlier number.
 */
#pragma once

#include "game/quests/GameEventManager.h"

#include <memory>

namespace testing_support {

// The hub's relay, counting what it relays: tests see who raised which notification. Header
// only: a suite that includes it links the quests.
class CountingEvents : public GameEventManager::GameEvent {
public:
    // The hub's relay becomes a counting one (kept when it already is).
    static CountingEvents& On(GameEventManager& hub) {
        // A null or plain Event makes the cast null and is replaced. A counting one is handed back
        // with its totals intact, so a second call in the same test loses nothing.
        if (auto* counting = dynamic_cast<CountingEvents*>(hub.Event.get())) {
            return *counting;
        }
        auto counting = std::make_unique<CountingEvents>();
        // Taken before the move, which empties the local pointer but leaves the object where it
        // is. The hub owns it afterwards, so the reference lasts only as long as the hub keeps
        // this Event.
        CountingEvents& installed = *counting;
        hub.Event = std::move(counting);
        return installed;
    }
    // The scene's hub (which must exist).
    static CountingEvents& OnHub() { return On(GameEventManager::Instance()); }

    void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override {
        // Counted before the base call, so whatever the relay sets off already sees the new total.
        ++NpcKilledCount;
        GameEvent::NpcKilledEvent(position, npcFaction, victim, killer);
    }
    void GetLevelEvent(int level) override {
        LastLevelEvent = level;
        GameEvent::GetLevelEvent(level);
    }
    void PlayerDeadEvent(DethType kind) override {
        ++PlayerDeadCount;
        LastDethType = kind;
        GameEvent::PlayerDeadEvent(kind);
    }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override {
        ++GetIntoVehicleCount;
        LastVehicle = vehicle;
        GameEvent::GetIntoVehicleEvent(vehicle);
    }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override {
        ++GetOutVehicleCount;
        LastVehicle = vehicle;
        GameEvent::GetOutVehicleEvent(vehicle);
    }
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override {
        ++VehicleDrawingCount;
        LastVehicle = vehicle;
        GameEvent::VehicleDrawingEvent(vehicle);
    }
    void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override {
        ++PointReachedCount;
        GameEvent::PointReachedEvent(position, task);
    }
    void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                    DrivableVehicle* vehicle) override {
        ++PointReachedByVehicleCount;
        LastVehicle = vehicle;
        GameEvent::PointReachedByVehicleEvent(position, task, vehicle);
    }
    void PlayerLeaveZoneEvent(const engine::Vector3& position, BaseTask* task) override {
        ++PlayerLeaveZoneCount;
        GameEvent::PlayerLeaveZoneEvent(position, task);
    }

    int NpcKilledCount = 0;
    int GetIntoVehicleCount = 0;
    int GetOutVehicleCount = 0;
    int VehicleDrawingCount = 0;
    int PointReachedCount = 0;
    int PointReachedByVehicleCount = 0;
    int PlayerLeaveZoneCount = 0;
    // The vehicle of the last vehicle notification.
    DrivableVehicle* LastVehicle = nullptr;
    // Levels have no counter: 0 means either that none was announced or that level 0 was.
    int LastLevelEvent = 0;
    int PlayerDeadCount = 0;
    // None until the first death; PlayerDeadCount tells that apart from a death reported as None.
    DethType LastDethType = DethType::None;
};

} // namespace testing_support
