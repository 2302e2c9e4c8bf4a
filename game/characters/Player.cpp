#include "game/characters/Player.h"

namespace Game::Character::CharacterController {

void Player::UpdateStats(bool resetCurrent) {
    stats.health = Health;
    stats.Init();
    const float max = stats.GetPlayerStat(Stats::StatsList::Health);
    // Without a table the body keeps its own health rather than dropping to 0.
    if (max > 0.0f) {
        Health->Setup(resetCurrent ? max : Health->Current, max);
        Health->RegenPerSecond = stats.GetPlayerStat(Stats::StatsList::HealthRegeneration);
    }
    stats.UpdateStats(resetCurrent);
}

} // namespace Game::Character::CharacterController
