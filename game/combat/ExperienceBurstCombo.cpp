/*
 * Turns one combo kill into a single grant of experience, scaled by the combo and the victim's
 * worth.
 */
#include "game/combat/ExperienceBurstCombo.h"

#include "engine/core/Log.h"
#include "game/characters/HitEntity.h"
#include "game/characters/LevelManager.h"

#include <algorithm>

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& info) {
    const ComboManager::HitEntity* victim = info.LastVictim.get();
    if (victim == nullptr) {
        return;
    }
    const int experience = ExperienceFor(info.ComboMultiplier, victim->ExperienceForAKill);
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->AddExperience(experience, false);
    }
    if (DebugLog) {
        engine::Log::Info("Combo experience: " + std::to_string(experience));
    }
}

int ExperienceBurstCombo::ExperienceFor(int multiplier, float victimExperience) const {
    // With the defaults, multiplier 3 and a victim worth 50 give 0.15 x 50 = 7.5, cut to 7; from
    // multiplier 20 on the share stays 1.
    const float share =
        std::min(PerKillExpMult * static_cast<float>(multiplier), MaxAdditionalExpMult);
    return static_cast<int>(share * victimExperience);
}
