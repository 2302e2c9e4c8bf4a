/*
 * Counts down a list of vehicle models as the player gets into them. Each match leaves carsYouNeed
 * and raises the counter, and emptying the list completes the achievement. Saving and loading
 * carry the shrunken list along with the base progress.
 */
#include "game/missions/CarThiefAchievement.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"

#include <algorithm>

void CarThiefAchievement::Init() {
    // The target is the size of the full list, so this has to be read before rides or a load
    // shorten it.
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(carsYouNeed.size()));
    vehicleList = carsYouNeed;
}

void CarThiefAchievement::SaveAchiev() {
    Achievement::SaveAchiev();
    BaseProfile::StoreArray(carsYouNeed, achievementName + "CarsList");
}

void CarThiefAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    if (achiveParams.isDone) {
        return;
    }
    // Nothing stored (length 0) keeps the list the scene gave.
    if (auto stored = BaseProfile::ResolveArray<VehicleList>(achievementName + "CarsList")) {
        carsYouNeed = std::move(*stored);
    }
}

void CarThiefAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (vehicle == nullptr || !vehicle->VehicleSpecificPrefab) {
        return;
    }
    const VehicleList model = vehicle->VehicleSpecificPrefab->Name;
    const auto needed = std::find(carsYouNeed.begin(), carsYouNeed.end(), model);
    if (needed == carsYouNeed.end()) {
        return;
    }
    if (GameManager::ShowDebugs) {
        engine::Log::Info("Dude, You stole my " + std::string(engine::EnumName(model)));
    }
    // Removes one entry, so a model listed twice takes two rides.
    carsYouNeed.erase(needed);
    ++achiveParams.achiveCounter;
    if (carsYouNeed.empty()) {
        AchievComplite();
    }
}
