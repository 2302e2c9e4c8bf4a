/*
 * Gates shots by game time and creates the shot object. Despite its name, lastShotTime holds the
 * moment the reload ends: a shot at 10 s with reloadTime 1 stores 11, and IsReady turns true only
 * after 11.
 */
#include "game/bosses/Smash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/ShotWeapon.h"

namespace Game::Mission::Boss {

bool Smash::IsReady() const {
    return engine::Time::time() > lastShotTime;
}

void Smash::Shot(float damageMul, BossManager* manager) {
    if (!IsReady()) {
        return;
    }
    lastShotTime = engine::Time::time() + reloadTime;
    const ShotWeapon* prefab = m_ShotPrefab.get();
    if (manager == nullptr || prefab == nullptr) {
        return;
    }
    // Without a shot point the shot appears at the weapon's own transform.
    const engine::Transform* at = m_ShotPosition ? m_ShotPosition.get() : transform();
    engine::GameObject* shot = engine::World::Current().Instantiate(
        *prefab->gameObject(), at->position(), engine::Quaternion::identity);
    if (auto* weapon = shot->GetComponent<ShotWeapon>()) {
        // Init comes after the object is placed, because shots such as SmashShot measure from
        // their position in it.
        weapon->Init(damageMul, manager);
    }
}

} // namespace Game::Mission::Boss
