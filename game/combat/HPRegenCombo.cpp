#include "game/combat/HPRegenCombo.h"

#include "engine/core/Log.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

#include <algorithm>

void HPRegenCombo::Start() {
    BaseComboEffect::Start();
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
    }
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& info) {
    if (PlayerManager* players = PlayerManager::Instance(); players && players->Player) {
        // The model may have been switched since the start.
        player = players->Player;
    }
    if (!player || !player->Health) {
        return;
    }
    const float share =
        std::min(PerKillHPRegen * static_cast<float>(info.ComboMultiplier), MaxAdditionalHPRegen);
    // Clamped at the maximum: health above it would never come down by regeneration.
    player->Health->SetAmount(share * player->Health->Max);
    if (DebugLog) {
        engine::Log::Info("Combo heal: " + std::to_string(share * player->Health->Max));
    }
}
