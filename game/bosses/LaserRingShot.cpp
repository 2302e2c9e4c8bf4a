/*
 * Spawns a series of shots over time. Init starts the Fire routine, which makes one copy of the
 * prefab per pass and gives each the same damage factor, while Start limits this object's own
 * life.
 */
#include "game/bosses/LaserRingShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "game/bosses/BossManager.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

void LaserRingShot::Start() {
    engine::Object::Destroy(gameObject(), m_MaxLifeTime);
}

void LaserRingShot::Init(float damageMul, BossManager* manager) {
    // The routine outlives this call, so it keeps a Ptr: a boss destroyed between two shots reads
    // as none and ends the loop.
    StartRoutine(Fire(damageMul, engine::Ptr<BossManager>(manager)));
}

engine::Routine LaserRingShot::Fire(float damageMul, engine::Ptr<BossManager> manager) {
    while (manager && countShot > 0) {
        const ShotWeapon* prefab = m_ShotPrefab.get();
        const StateController* machine = manager->m_StateController.get();
        const engine::Transform* eyes = machine != nullptr ? machine->eyes.get() : nullptr;
        if (prefab != nullptr) {
            // Read anew for each shot, so the series follows a moving boss.
            const engine::Vector3 from =
                eyes != nullptr ? eyes->position() : manager->transform()->position();
            engine::GameObject* shot = engine::World::Current().Instantiate(
                *prefab->gameObject(), from, engine::Quaternion::identity);
            if (auto* weapon = shot->GetComponent<ShotWeapon>()) {
                weapon->Init(damageMul, manager.get());
            }
        }
        // Counted even without a prefab, so the loop ends. Five shots span four waits, about 2 s
        // from first to last.
        --countShot;
        co_await engine::WaitForSeconds(ShotInterval);
    }
}

} // namespace Game::Mission::Boss
