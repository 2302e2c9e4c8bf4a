#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/EffectArea.h"

namespace engine {
class SphereCollider;
}

// An effect area whose sphere grows (or shrinks) by GrowPerSecond while it is active, from its
// start radius until the radius leaves [MinRadius, MaxRadius].
class EffectGrowingArea : public EffectArea {
public:
    void Awake() override;
    void FixedUpdate() override;
    using EffectArea::Activate;
    // Each activation starts again from the start radius.
    void Activate() override;

    void SetAreaRadius(float radius);
    void AutoChangeSize();

    bool DebugLog_EGArea = false;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;
    float defaultRadius = 0.0f;
    float currRadius = 0.0f;
    engine::Ptr<engine::SphereCollider> sphereTriggerCollider;
};
