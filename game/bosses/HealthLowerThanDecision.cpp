/*
 * Compares strictly: with value 0.5 a share of exactly 0.5 is still false, as is a missing hit
 * entity.
 */
#include "game/bosses/HealthLowerThanDecision.h"

#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"

namespace Game::Mission::Boss {

bool HealthLowerThanDecision::Decide(StateController& controller) {
    const BossHitEntity* health = controller.m_HitEntity.get();
    return health != nullptr && health->GetHpStatus() < value;
}

} // namespace Game::Mission::Boss
