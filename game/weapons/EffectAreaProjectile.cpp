/*
 * Ends the projectile's flight on a collision: first the direct hit, then a pooled blast and a
 * pooled effect area at the projectile's position, then DeInit. That order is needed because
 * DeInit schedules the return of the area that Impact has just stored, and only afterwards runs
 * the base clean-up.
 */
#include "game/weapons/EffectAreaProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "game/core/PoolManager.h"
#include "game/weapons/EffectArea.h"
#include "game/weapons/Explosion.h"

void EffectAreaProjectile::OnProjectileCollision(const engine::Collision& collision) {
    HitWhatWasMet(collision);
    Impact(collision);
    DeInit();
}

void EffectAreaProjectile::Impact(const engine::Collision& collision) {
    if (!PoolManager::Exists()) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    const engine::Vector3 position = transform()->position();
    if (ExplosionPrefab) {
        // The blast goes back to its pool inside Init, so only the area has to be remembered for
        // DeInit.
        if (auto* blast = pool.GetFromPool<Explosion>(ExplosionPrefab.get(), position,
                                                      engine::Quaternion::identity)) {
            blast->Init(currentOwner.get(), ExplosionDamage, ExplosionRange, {});
        }
    }
    if (!AreaEffectPrefab) {
        return;
    }
    const engine::Quaternion facing =
        engine::Quaternion::LookRotation(engine::Vector3::zero - position, collision.impulse());
    if (auto* area = pool.GetFromPool<EffectArea>(AreaEffectPrefab.get(), position, facing)) {
        effectArea = area->gameObject();
        effectAreaScript = area;
        area->Activate(currentOwner.get());
    }
}

void EffectAreaProjectile::DeInit() {
    if (EffectArea* area = effectAreaScript.get(); area != nullptr && PoolManager::Exists()) {
        // With a delay of 5 and an area lasting 3 seconds, the area goes back after 8. The
        // pointers are then cleared so that a second DeInit cannot schedule the same area again.
        PoolManager::Instance().ReturnToPoolWithDelay(effectArea.get(),
                                                      ReturnToPoolDelay + area->EffectDuration);
    }
    effectArea = nullptr;
    effectAreaScript = nullptr;
    BallisticProjectile::DeInit();
}
