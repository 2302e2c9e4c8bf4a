#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestVehiclePoint.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

class DrivableVehicle;

namespace Game::GlobalComponent::Qwest {

// Drive to a point: started while the player drives, a pooled vehicle trigger of radius
// PointRadius at PointPosition is the quest's target; a matching vehicle reaching it moves the
// quest on. Getting out or dying falls back; started on foot it falls back at once.
class DriveToPointTask : public BaseTask {
public:
    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                    DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(DethType type) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;

    // The vehicle's model (None: any) and its type (Any: any).
    [[nodiscard]] static bool ModelMatches(const DrivableVehicle* vehicle, VehicleList model);
    [[nodiscard]] static bool Matches(const DrivableVehicle* vehicle, VehicleList model,
                                      ::VehicleType type);

    engine::Vector3 PointPosition;
    VehicleList SpecificVehicleName = VehicleList::None;
    float PointRadius = 2.0f;
    ::VehicleType VehicleType = ::VehicleType::Any;

    static void Reflect(engine::TypeBuilder<DriveToPointTask>& type);

protected:
    // Takes the trigger from the pool and makes it the target; false when the player walks.
    bool PlacePoint();
    void ReturnPoint();

    engine::Ptr<QwestVehiclePoint> point;
};

} // namespace Game::GlobalComponent::Qwest
