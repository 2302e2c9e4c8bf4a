#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/BallisticProjectile.h"

namespace engine {
class GameObject;
}

class EffectArea;

// A ballistic projectile that also leaves a pooled effect area where it lands, activated for
// its owner; the area goes back to its pool ReturnToPoolDelay seconds after its effect ends.
class EffectAreaProjectile : public BallisticProjectile {
public:
    void OnProjectileCollision(const engine::Collision& collision) override;
    void DeInit() override;

    engine::Ptr<engine::GameObject> AreaEffectPrefab;
    float ReturnToPoolDelay = 5.0f;
    engine::Ptr<engine::GameObject> effectArea;
    engine::Ptr<EffectArea> effectAreaScript;

private:
    // The blast at the template's own values, then the area.
    void Impact(const engine::Collision& collision);
};
