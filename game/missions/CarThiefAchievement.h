#pragma once

#include "game/quests/Achievement.h"
#include "game/vehicles/VehicleList.h"

#include <vector>

// One ride in every model it lists. The models still missing are stored beside the
// progress, under the name + "CarsList".
class CarThiefAchievement : public Achievement {
public:
    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;

    std::vector<VehicleList> vehicleList;
    // The models still needed; the scene sets them all.
    std::vector<VehicleList> carsYouNeed;
};
