#pragma once

#include "game/quests/Achievement.h"

// A tank sunk in the water.
class DrownTankAchievement : public Achievement {
public:
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
};
