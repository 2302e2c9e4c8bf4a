/*
 * Starting the task while driving borrows a trigger from the pool, links it to this task and
 * publishes its transform as Target. The trigger's event comes back with the task it belongs to,
 * and a matching vehicle returns the trigger and advances the quest. Every way of ending goes
 * through ReturnPoint, while a callback registered with the pool clears the links if the trigger
 * is returned by other means.
 */
#include "game/missions/DriveToPointTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/ValueTypes.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"

namespace Game::GlobalComponent::Qwest {

// With None even a null vehicle passes, so a caller that needs a vehicle must check for it, as
// Matches does.
bool DriveToPointTask::ModelMatches(const DrivableVehicle* vehicle, VehicleList model) {
    if (model == VehicleList::None) {
        return true;
    }
    const VehicleSpecific* setup =
        vehicle != nullptr ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    return setup != nullptr && setup->Name == model;
}

bool DriveToPointTask::Matches(const DrivableVehicle* vehicle, VehicleList model,
                               ::VehicleType type) {
    if (vehicle == nullptr || !ModelMatches(vehicle, model)) {
        return false;
    }
    return type == ::VehicleType::Any || vehicle->GetVehicleType() == type;
}

void DriveToPointTask::TaskStart() {
    // The check precedes the base start, so on foot no trigger is taken from the pool.
    if (!QwestHooks::Get().IsPlayerDriving()) {
        FallBack();
        return;
    }
    BaseTask::TaskStart();
    PlacePoint();
}

bool DriveToPointTask::PlacePoint() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    QwestVehiclePoint* prefab = hub != nullptr ? hub->QwestVehiclePointPrefab.get() : nullptr;
    // Without a template the task has already started but gets no Target; the error log is the
    // only sign, since TaskStart ignores the result.
    if (prefab == nullptr) {
        engine::Log::Error("DriveToPointTask: no quest vehicle point template");
        return false;
    }
    PoolManager& pools = PoolManager::Instance();
    QwestVehiclePoint* taken = pools.GetFromPool(prefab);
    point = taken;
    // The trigger is reused after its return, so its link to this task must be cut first. Target
    // and point are cleared only if this trigger is still the held one; otherwise the late return
    // of an old trigger would wipe a newer one.
    pools.AddBeforeReturnEvent(
        taken, [this, trigger = engine::Ptr<QwestVehiclePoint>(taken)](engine::GameObject*) {
            if (QwestVehiclePoint* returned = trigger.get()) {
                returned->Task = nullptr;
            }
            if (point.get() == trigger.get()) {
                Target = nullptr;
                point = nullptr;
            }
        });
    taken->Task = this;
    engine::Transform* placed = taken->transform();
    placed->SetParent(hub->transform());
    placed->SetPosition(PointPosition);
    taken->SetRadius(PointRadius);
    Target = placed;
    return true;
}

void DriveToPointTask::PointReachedByVehicleEvent(const engine::Vector3&, BaseTask* task,
                                                  DrivableVehicle* vehicle) {
    // The event names the trigger's task, so arrivals at another task's point are ignored here.
    if (task != this || !Matches(vehicle, SpecificVehicleName, VehicleType)) {
        return;
    }
    // The trigger goes back before the quest advances, so this task no longer holds a point when
    // the next one takes over.
    ReturnPoint();
    MoveToNext();
}

void DriveToPointTask::PlayerDeadEvent(DethType) {
    FallBack();
}

void DriveToPointTask::GetOutVehicleEvent(DrivableVehicle*) {
    FallBack();
}

void DriveToPointTask::Finished() {
    ReturnPoint();
    BaseTask::Finished();
}

void DriveToPointTask::Failed() {
    ReturnPoint();
    BaseTask::Failed();
}

// Calling this again is harmless: with no point held it only clears the two references.
void DriveToPointTask::ReturnPoint() {
    if (QwestVehiclePoint* held = point.get()) {
        PoolManager::Instance().ReturnToPool(held);
    }
    point = nullptr;
    Target = nullptr;
}

// The strings are the names used for reflection and do not follow a renamed C++ member.
void DriveToPointTask::Reflect(engine::TypeBuilder<DriveToPointTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.DriveToPointTask")
        .Base<BaseTask>()
        .Field("PointPosition", &DriveToPointTask::PointPosition)
        .Field("SpecificVehicleName", &DriveToPointTask::SpecificVehicleName)
        .Field("PointRadius", &DriveToPointTask::PointRadius)
        .Field("VehicleType", &DriveToPointTask::VehicleType);
}

} // namespace Game::GlobalComponent::Qwest
