#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/PointHitEffect.h"

#include <vector>

namespace engine {
class GameObject;
}

// The blood shown on every hit of a body of flesh: a pooled splash of one of the templates,
// or the object's own emitters when it has none.
class BloodHitEffect : public PointHitEffect<BloodHitEffect> {
public:
    static constexpr const char* EffectName = "BloodHitEffect";
    // Seconds a splash stays out of its pool.
    static constexpr float DestructPrefabTime = 5.0f;

    void Emit(const engine::Vector3& pos) override;

    std::vector<engine::Ptr<engine::GameObject>> BloodSFXPrefabs;
};
