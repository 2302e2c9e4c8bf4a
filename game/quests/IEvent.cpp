/*
 * Records notifications as running counts and last values.
 */
#include "game/quests/IEvent.h"

void IEvent::NpcKilledEvent(const engine::Vector3&, Faction, HitEntity*, HitEntity*) {
    ++NpcKilledCount;
}

void IEvent::GetLevelEvent(int level) {
    LastLevelEvent = level;
}

void IEvent::PlayerDeadEvent(SuicideAchievment::DethType kind) {
    ++PlayerDeadCount;
    LastDethType = kind;
}

// The three vehicle handlers share LastVehicle, so it holds the vehicle of whichever ran last,
// while each keeps a count of its own.
void IEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    ++GetIntoVehicleCount;
    LastVehicle = vehicle;
}

void IEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    ++GetOutVehicleCount;
    LastVehicle = vehicle;
}

void IEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    ++VehicleDrawingCount;
    LastVehicle = vehicle;
}
