#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/characters/DamageType.h"

// Base of everything that can be damaged or killed. For now only the entry point of damage;
// health, defence and death come with the damage model.
class HitEntity : public engine::Component {
public:
    // The only way damage is applied.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage,
                       const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                       float defenceReduction);
};
