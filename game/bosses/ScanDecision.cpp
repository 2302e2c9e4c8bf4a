/*
 * A decision that also acts: each time it is asked it halts the boss and turns him towards
 * m_ChaserPosition, then compares stateTimeElapsed with searchDuration.
 */
#include "game/bosses/ScanDecision.h"

#include "engine/time/Time.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"

namespace Game::Mission::Boss {

bool ScanDecision::Decide(StateController& controller) {
    if (!controller.m_EnemyStats) {
        return false;
    }
    const EnemyStats& stats = *controller.m_EnemyStats;
    if (BossMovment* movement = controller.m_Movment.get()) {
        movement->Stoping(true);
        if (const BossHitEntity* health = controller.m_HitEntity.get()) {
            movement->RotateToTarget(health->m_ChaserPosition,
                                     stats.searchingTurnSpeed * engine::Time::deltaTime(),
                                     /*actionControl=*/true);
        }
    }
    // Does not depend on the turn above, so the search also ends without a movement or hit entity.
    // With a duration of 4 s, 3.9 is false and 4.0 true.
    return controller.stateTimeElapsed >= stats.searchDuration;
}

} // namespace Game::Mission::Boss
