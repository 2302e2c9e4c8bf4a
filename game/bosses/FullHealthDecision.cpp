/*
 * Tests the health share against 1 with a tolerance, so rounding does not count as damage; without
 * a hit entity the answer is false.
 */
#include "game/bosses/FullHealthDecision.h"

#include "engine/math/Mathf.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"

namespace Game::Mission::Boss {

bool FullHealthDecision::Decide(StateController& controller) {
    const BossHitEntity* health = controller.m_HitEntity.get();
    return health != nullptr && !engine::Mathf::Approximately(health->GetHpStatus(), 1.0f);
}

} // namespace Game::Mission::Boss
