/*
 * Keeps a mission's completion count in step with player preferences, where it is stored under
 * missionId.
 */
#include "game/missions/MissionConfigBase.h"

#include "engine/prefs/PlayerPrefs.h"

#include <climits>

namespace Game::Mission {

void MissionConfigBase::Load() {
    // A mission without an id has nothing stored.
    CompleteCount = missionId.empty() ? 0 : engine::PlayerPrefs::GetInt(missionId, 0);
}

void MissionConfigBase::Save() const {
    if (!missionId.empty()) {
        engine::PlayerPrefs::SetInt(missionId, CompleteCount);
        engine::PlayerPrefs::Save();
    }
}

void MissionConfigBase::IncreaseComleteCount() {
    // The count stops at INT_MAX, since one more would overflow a signed int, which is undefined.
    if (CompleteCount < INT_MAX) {
        ++CompleteCount;
    }
    Save();
}

} // namespace Game::Mission
