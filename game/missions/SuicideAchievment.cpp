/*
 * Crosses each listed kind of death off as it happens and completes the achievement when none is
 * left.
 */
#include "game/missions/SuicideAchievment.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"

#include <algorithm>

void SuicideAchievment::Init() {
    // Must run while the list is still full, as the total is its length; after a load has
    // shortened it the total would be too small.
    achiveParams = SaveLoadAchievmentStruct(false, 0, static_cast<int>(deathYouNeed.size()));
    DeathList = deathYouNeed;
}

void SuicideAchievment::SaveAchiev() {
    Achievement::SaveAchiev();
    BaseProfile::StoreArray(deathYouNeed, achievementName + "deathYouNeed");
}

void SuicideAchievment::LoadAchiev() {
    Achievement::LoadAchiev();
    // Nothing stored (length 0) keeps the list the scene gave.
    if (auto stored = BaseProfile::ResolveArray<DethType>(achievementName + "deathYouNeed")) {
        deathYouNeed = std::move(*stored);
    }
}

void SuicideAchievment::PlayerDeadEvent(DethType type) {
    engine::Log::Info("deth = " + std::string(engine::EnumName(type)));
    const auto needed = std::find(deathYouNeed.begin(), deathYouNeed.end(), type);
    if (needed == deathYouNeed.end()) {
        return;
    }
    // With two kinds listed, the first death leaves one and a counter of 1; repeating it finds
    // nothing to erase.
    deathYouNeed.erase(needed);
    ++achiveParams.achiveCounter;
    if (deathYouNeed.empty()) {
        AchievComplite();
    }
}
