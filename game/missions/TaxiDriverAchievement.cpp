/*
 * Counts taxi time down from 600 seconds, pausing whenever the player gets out or dies.
 */
#include "game/missions/TaxiDriverAchievement.h"

#include "engine/time/Time.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"

void TaxiDriverAchievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(TaxiTime));
}

void TaxiDriverAchievement::SaveAchiev() {
    // The cast drops the fraction: 479.5 seconds left is 120.5 driven, stored as 120 and loaded
    // back as 480 left.
    achiveParams.achiveCounter = static_cast<int>(TaxiTime - timeLeft);
    Achievement::SaveAchiev();
}

void TaxiDriverAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    timeLeft = TaxiTime - static_cast<float>(achiveParams.achiveCounter);
}

void TaxiDriverAchievement::LateUpdate() {
    if (!isTimerOn) {
        return;
    }
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0.0f) {
        // Stopped before completing, so the next frame doesn't complete it again.
        isTimerOn = false;
        AchievComplite();
    }
}

void TaxiDriverAchievement::OnDestroy() {
    isTimerOn = false;
}

void TaxiDriverAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    // A vehicle without its specific prefab can't be recognised as a taxi, so it doesn't start the
    // timer.
    if (vehicle != nullptr && vehicle->VehicleSpecificPrefab &&
        vehicle->VehicleSpecificPrefab->Name == VehicleList::Taxi) {
        isTimerOn = true;
    }
}

void TaxiDriverAchievement::GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) {
    isTimerOn = false;
}

void TaxiDriverAchievement::PlayerDeadEvent(DethType /*type*/) {
    isTimerOn = false;
}
