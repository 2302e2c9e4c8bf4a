/*
 * The vehicle's runtime type decides, so classes derived from DrivableTank count and null is
 * ignored.
 */
#include "game/missions/DrownTankAchievement.h"

#include "game/vehicles/DrivableTank.h"

void DrownTankAchievement::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    if (dynamic_cast<DrivableTank*>(vehicle) != nullptr) {
        AchievComplite();
    }
}
