/*
 * Arrival and leaving are separate steps: reaching the inherited trigger only starts a dialog, and
 * the outcome is decided when the player gets out. That moment checks distance, model and type,
 * then removes the vehicle and advances, or falls back.
 */
#include "game/missions/LeaveACarAtPointTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/quests/Qwest.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::GlobalComponent::Qwest {

namespace {

// The player's vehicle is his own robot form: it is never taken away.
bool PlayerIsTransformer() {
    const PlayerManager* players = PlayerManager::Instance();
    const auto* player = players != nullptr ? players->Player.get() : nullptr;
    return player != nullptr && player->IsTransformer;
}

} // namespace

void LeaveACarAtPointTask::PointReachedByVehicleEvent(const engine::Vector3&, BaseTask* task,
                                                      DrivableVehicle* vehicle) {
    // Only the model is compared here; the vehicle type is tested on getting out. The task does
    // not advance yet.
    if (task == this && ModelMatches(vehicle, SpecificVehicleName)) {
        Qwest::StartSelectedDialog(AtPointDialog);
    }
}

void LeaveACarAtPointTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    engine::Rigidbody* body = vehicle != nullptr ? vehicle->MainRigidbody() : nullptr;
    // The comparison is strict: at Range 10 a body exactly 10 away is too far. A null vehicle or
    // missing body also counts as far, so the code below always has a vehicle.
    const bool near =
        body != nullptr && engine::Vector3::Distance(body->position(), PointPosition) < Range;
    if (!near || !Matches(vehicle, SpecificVehicleName, VehicleType)) {
        FallBack();
        return;
    }
    if (!PlayerIsTransformer()) {
        // A vehicle the pool does not take back is destroyed instead, so it leaves the world
        // either way.
        if (!PoolManager::Instance().ReturnToPool(vehicle->gameObject())) {
            engine::GameObject::Destroy(vehicle->gameObject());
        }
    }
    MoveToNext();
}

void LeaveACarAtPointTask::Reflect(engine::TypeBuilder<LeaveACarAtPointTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.LeaveACarAtPointTask")
        .Base<DriveToPointTask>()
        .Field("Range", &LeaveACarAtPointTask::Range)
        .Field("AtPointDialog", &LeaveACarAtPointTask::AtPointDialog);
}

} // namespace Game::GlobalComponent::Qwest
