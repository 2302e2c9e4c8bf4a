/*
 * The counter is tested right after it is raised, so at 9 the next purchase completes it.
 */
#include "game/missions/GetStoreAchievement.h"

void GetStoreAchievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 10);
}

void GetStoreAchievement::GetShopEvent() {
    ++achiveParams.achiveCounter;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) {
        AchievComplite();
    }
}
