/*
 * Runs one frame of an attack state: it settles whether the boss may walk, optionally turns it to
 * the target, then asks for the weapon. Movement and shooting are separate, so a boss lacking one
 * still does the other.
 */
#include "game/bosses/AttackAction.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

void AttackAction::Act(StateController& controller) {
    BossMovment* movement = controller.m_Movment.get();
    if (movement != nullptr) {
        movement->Stoping(stopMove);
        const engine::Transform* target = controller.chaseTarget.get();
        // Turning needs both a target and stats. A searchingTurnSpeed of 120 in a 0.02 s frame
        // gives 4.8 radians, more than a half turn.
        if (rotateToTarget && target != nullptr && controller.m_EnemyStats) {
            // Radians, as tuned: at 120 this is all but an instant turn.
            movement->RotateToTarget(target->position(),
                                     controller.m_EnemyStats->searchingTurnSpeed * 2.0f *
                                         engine::Time::deltaTime(),
                                     /*actionControl=*/false);
        }
    }
    if (BossShooting* shooting = controller.m_Shooting.get()) {
        shooting->Atack(indexWeapon);
    }
}

} // namespace Game::Mission::Boss
