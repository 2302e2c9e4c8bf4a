/*
 * Keeps the player's level in step with the experience stored in PlayerInfoManager. AddExperience
 * stores a gain, compares the total with ExpForNextLevel and, while the threshold is reached,
 * calls LevelUp and carries the remainder into another pass. The level and experience live in
 * PlayerInfoManager; only the current threshold is cached here, so it has to be recomputed after a
 * level change.
 */
#include "game/characters/LevelManager.h"

#include "engine/core/Log.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/GameManager.h"
#include "game/quests/GameEventManager.h"

#include <algorithm>
#include <cmath>
#include <string>

void LevelManager::Awake() {
    instance = this;
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    ExpForNextLevel = ExpForLevel(info != nullptr ? info->GetInfoValue(PlayerInfoType::LvL) : 1);
}

void LevelManager::OnDestroy() {
    if (instance.get() == this) {
        // A newer manager may have taken over the slot, so only the current holder clears it.
        instance = nullptr;
    }
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) const {
    if (lvl <= 0) {
        return exp;
    }
    // With a start of 1000 and a share of 0.1, level 1 gives 1100, level 2 gives 1210 and level 3
    // gives 1331.
    float threshold = static_cast<float>(exp);
    // Past the level cap the threshold stays; it never exceeds the 32-bit range.
    const int steps = std::min(lvl, PlayerInfoManager::LevelMaxValue);
    for (int i = 0; i < steps; ++i) {
        const float product = PercenOfExpForNextLevel * threshold;
        threshold = std::trunc(std::min(product + threshold, 2147483520.0f));
    }
    return static_cast<int>(threshold);
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (info == nullptr) {
        engine::Log::Error("LevelManager: PlayerInfoManager is not initialized");
        return;
    }
    bool bonus = useVIPmult;
    int gain = exp;
    // Each pass levels up once; a threshold of 0 or less would never end.
    for (int guard = 0; guard < 10000; ++guard) {
        info->ChangeInfoValue(PlayerInfoType::Experience, gain, bonus);
        bonus = false;
        const int experience = info->GetInfoValue(PlayerInfoType::Experience);
        if (experience < ExpForNextLevel || ExpForNextLevel <= 0) {
            return;
        }
        // Listeners of OnLevelUpAction run inside this call, while ExpForNextLevel and the stored
        // experience still hold their old values.
        LevelUp();
        // Uses the old threshold, so it must precede the update below. From level 1 with 2500
        // points, 1400 remain after 1100, then 190 after 1210.
        gain = experience - ExpForNextLevel;
        ExpForNextLevel = ExpForLevel(info->GetInfoValue(PlayerInfoType::LvL));
        info->SetInfoValue(PlayerInfoType::Experience, 0);
    }
}

void LevelManager::LevelUp() {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    info->ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    info->ChangeInfoValue(PlayerInfoType::LvL, 1, false);
    const int level = info->GetInfoValue(PlayerInfoType::LvL);
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->Event->GetLevelEvent(level);
    }
    OnLevelUpAction.Invoke();
    if (GameManager::ShowDebugs) {
        engine::Log::Info("new lvl: " + std::to_string(level));
    }
}
