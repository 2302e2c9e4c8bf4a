/*
 * A level overwrites the counter instead of adding to it: going from 24 to 25 only stores 25.
 */
#include "game/missions/GetLevellAchievement.h"

void GetLevellAchievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 25);
}

void GetLevellAchievement::GetLevelEvent(int level) {
    if (achiveParams.achiveCounter < achiveParams.achiveTarget) {
        achiveParams.achiveCounter = level;
    } else {
        AchievComplite();
    }
}
