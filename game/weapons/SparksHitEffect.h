#pragma once

#include "game/weapons/PointHitEffect.h"

// The sparks shown on every hit of a machine.
class SparksHitEffect : public PointHitEffect<SparksHitEffect> {
public:
    static constexpr const char* EffectName = "SparksHitEffect";

    void Emit(const engine::Vector3& pos) override;
};
