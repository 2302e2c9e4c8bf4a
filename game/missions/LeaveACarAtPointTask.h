#pragma once

#include "game/missions/DriveToPointTask.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

// Leave a car at a point: as the drive task's start (on foot it falls back at once); arriving
// plays AtPointDialog. Getting out of a matching vehicle closer than Range to the point takes
// the vehicle away and moves the quest on; any other getting out, or dying, falls back.
class LeaveACarAtPointTask : public DriveToPointTask {
public:
    void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                    DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;

    float Range = 10.0f;
    std::string AtPointDialog;

    static void Reflect(engine::TypeBuilder<LeaveACarAtPointTask>& type);
};

} // namespace Game::GlobalComponent::Qwest
