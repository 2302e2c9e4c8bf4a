/*
 * Holds what launched objects share: an Init that passes on defaults, the ignored list and the
 * trail switch.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

void Projectile::Init(HitEntity* projectileOwner) {
    Init(projectileOwner, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
}

void Projectile::SetIgnoredGameObjects(const std::vector<engine::GameObject*>& objects) {
    IgnoredGameObjects.assign(objects.begin(), objects.end());
}

std::vector<engine::GameObject*> Projectile::Ignored() const {
    std::vector<engine::GameObject*> objects;
    // Objects destroyed since the list was set are dropped, so callers get no null entries.
    for (const engine::Ptr<engine::GameObject>& each : IgnoredGameObjects) {
        if (each) {
            objects.push_back(each.get());
        }
    }
    return objects;
}

void Projectile::ShowTrail(bool show) {
    if (engine::TrailRenderer* trail = Trail.get()) {
        if (show) {
            // Drops points left from an earlier flight of the pooled object.
            trail->Clear();
        }
        trail->SetEmitting(show);
        trail->SetEnabled(show);
    }
}
