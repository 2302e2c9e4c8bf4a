/*
 * Finds the boss's parts on its own object and starts them in order. Awake fills in the links,
 * Setup then uses them for health and state machine, and GetHpStatus reads the health back.
 */
#include "game/bosses/BossManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/HitEntityConfig.h"

namespace Game::Mission::Boss {

void BossManager::Awake() {
    // A link that is already set is kept; only empty ones are searched for.
    if (!m_Shooting) {
        m_Shooting = GetComponent<BossShooting>();
    }
    if (!m_HitEntity) {
        m_HitEntity = GetComponent<BossHitEntity>();
    }
    if (!m_StateController) {
        m_StateController = GetComponent<StateController>();
    }
}

void BossManager::Setup(const std::vector<MissionPoint>& wayPoints) {
    m_WayPoints = wayPoints;
    // Health is set up before the machine starts, so its decisions see configured values. A
    // missing config is logged and the machine starts all the same.
    if (BossHitEntity* health = m_HitEntity.get()) {
        if (m_HitEntityConfig) {
            health->Setup(*m_HitEntityConfig);
        } else {
            engine::Log::Error("BossManager: no health config on " + gameObject()->name());
        }
    }
    if (StateController* machine = m_StateController.get()) {
        machine->SetupAI(true, m_WayPoints);
    }
}

float BossManager::GetHpStatus() const {
    const BossHitEntity* health = m_HitEntity.get();
    // Without a health entity the share reads as 0, an empty bar.
    return health != nullptr ? health->GetHpStatus() : 0.0f;
}

} // namespace Game::Mission::Boss
