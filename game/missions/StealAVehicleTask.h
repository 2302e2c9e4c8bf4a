#pragma once

#include "engine/core/Ptr.h"
#include "game/quests/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent::Qwest {

// Steal a vehicle: getting into one of the task's model and type moves the quest on. It has no
// target, so no arrow.
class StealAVehicleTask : public BaseTask {
public:
    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;

    VehicleList SpecificVehicleName = VehicleList::None;
    ::VehicleType VehicleType = ::VehicleType::Any;
    int countVisualMarks = 0;
    std::string markVisualType;

    static void Reflect(engine::TypeBuilder<StealAVehicleTask>& type);

private:
    void StopSearch();

    engine::Ptr<engine::GameObject> searchGo;
};

} // namespace Game::GlobalComponent::Qwest
