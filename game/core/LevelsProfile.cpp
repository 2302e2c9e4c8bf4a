/*
 * Moves a level's record between LevelInfo and BaseProfile one field at a time; reading and
 * writing build their keys through GetLevelId, so both reach the same entries.
 */
#include "game/core/LevelsProfile.h"

#include "game/core/BaseProfile.h"

std::string LevelsProfile::GetLevelId(int level, std::string_view param) {
    // Level 3 with LevelInfo_StarsCount gives "LevelInfo_3_LevelInfo.StarsCount".
    return "LevelInfo_" + std::to_string(level) + "_" + std::string(param);
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    LevelInfo info;
    info.SetIsAvailable(
        BaseProfile::ResolveValue<bool>(GetLevelId(level, LevelInfo_isAvaiable), false));
    info.SetStarsCount(BaseProfile::ResolveValue<int>(GetLevelId(level, LevelInfo_StarsCount), 0));
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
    BaseProfile::StoreValue<bool>(info.IsAvailable(), GetLevelId(level, LevelInfo_isAvaiable));
    BaseProfile::StoreValue<int>(info.StarsCount(), GetLevelId(level, LevelInfo_StarsCount));
}
