/*
 * Strikes once, inside Init, bypassing the choice of an active shield; the object then stays until
 * m_MaxLifeTime without hitting again.
 */
#include "game/bosses/SmashShot.h"

#include "engine/core/GameObject.h"

namespace Game::Mission::Boss {

void SmashShot::Start() {
    engine::Object::Destroy(gameObject(), m_MaxLifeTime);
}

void SmashShot::Init(float damageMul, BossManager*) {
    m_Damage *= damageMul;
    if (PlayerWithin(m_ExplosionRadius)) {
        HitPlayer(dmgType, m_Damage, /*shieldFirst=*/false);
    }
}

} // namespace Game::Mission::Boss
