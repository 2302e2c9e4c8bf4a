/*
 * Runs the vehicle-stealing step of a quest. TaskStart creates a helper object whose search marks
 * fitting vehicles, and entering a fitting vehicle moves the quest on. Finishing or failing
 * destroys the helper, and its marks go with it.
 */
#include "game/missions/StealAVehicleTask.h"

#include "engine/core/GameObject.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/SearchProcess.h"
#include "game/missions/SearchProcessing.h"
#include "game/vehicles/DrivableVehicle.h"

#include <memory>
#include <utility>

namespace Game::GlobalComponent::Qwest {

void StealAVehicleTask::TaskStart() {
    BaseTask::TaskStart();
    // A task started again drops its earlier search first, so two sets of marks never run side by
    // side.
    StopSearch();
    searchGo = engine::GameObject::Create("SearchProcessing_StealAVehicleTask");
    // The model and type are copied into the condition, so the search doesn't reach back into the
    // task.
    auto vehicles = std::make_unique<SearchProcess<DrivableVehicle>>(
        [model = SpecificVehicleName, type = VehicleType](const DrivableVehicle& vehicle) {
            return DriveToPointTask::Matches(&vehicle, model, type);
        });
    // Both settings must precede Start, which creates the marks at once: a count of 3 asks for
    // three, the default 0 for none.
    vehicles->countMarks = countVisualMarks;
    vehicles->markType = markVisualType;
    SearchProcessing::Start(*searchGo, std::move(vehicles));
}

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (DriveToPointTask::Matches(vehicle, SpecificVehicleName, VehicleType)) {
        MoveToNext();
    }
}

void StealAVehicleTask::Finished() {
    StopSearch();
    BaseTask::Finished();
}

void StealAVehicleTask::Failed() {
    StopSearch();
    BaseTask::Failed();
}

void StealAVehicleTask::StopSearch() {
    if (engine::GameObject* search = searchGo.get()) {
        engine::GameObject::Destroy(search);
    }
    searchGo = nullptr;
}

void StealAVehicleTask::Reflect(engine::TypeBuilder<StealAVehicleTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.StealAVehicleTask")
        .Base<BaseTask>()
        .Field("SpecificVehicleName", &StealAVehicleTask::SpecificVehicleName)
        .Field("VehicleType", &StealAVehicleTask::VehicleType)
        .Field("countVisualMarks", &StealAVehicleTask::countVisualMarks)
        .Field("markVisualType", &StealAVehicleTask::markVisualType);
}

} // namespace Game::GlobalComponent::Qwest
