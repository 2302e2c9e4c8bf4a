/*
 * A death either raises the counter or, once the counter has reached its target, completes the
 * achievement, never both.
 */
#include "game/missions/DieAchievment.h"

void DieAchievment::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 30);
}

void DieAchievment::PlayerDeadEvent(DethType /*type*/) {
    if (achiveParams.achiveCounter < achiveParams.achiveTarget) {
        ++achiveParams.achiveCounter;
    } else {
        AchievComplite();
    }
}
