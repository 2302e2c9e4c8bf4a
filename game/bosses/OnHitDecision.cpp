/*
 * Compares the game time with that of the last hit: at 10.0 s a hit at 9.8 s counts, one at 9.6 s
 * does not.
 */
#include "game/bosses/OnHitDecision.h"

#include "engine/time/Time.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"

namespace Game::Mission::Boss {

bool OnHitDecision::Decide(StateController& controller) {
    const BossHitEntity* health = controller.m_HitEntity.get();
    return health != nullptr && engine::Time::time() - health->m_LastHitTime < HitMemory;
}

} // namespace Game::Mission::Boss
