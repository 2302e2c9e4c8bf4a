/*
 * Drives the radius of an area's sphere: Awake chooses the start radius, and each physics step
 * adds growth after the base class has had its chance to end the area.
 */
#include "game/weapons/EffectGrowingArea.h"

#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

void EffectGrowingArea::Awake() {
    EffectArea::Awake();
    // Null for a trigger of another shape; then currRadius still changes but the collider does
    // not.
    sphereTriggerCollider = dynamic_cast<engine::SphereCollider*>(TriggerCollider.get());
    defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::FixedUpdate() {
    EffectArea::FixedUpdate();
    AutoChangeSize();
}

void EffectGrowingArea::Activate() {
    if (IsActive()) {
        return;
    }
    EffectArea::Activate();
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::SetAreaRadius(float radius) {
    currRadius = radius;
    if (engine::SphereCollider* sphere = sphereTriggerCollider.get()) {
        sphere->SetRadius(radius);
    }
}

void EffectGrowingArea::AutoChangeSize() {
    // The range is tested before the step, so the last step may pass the bound: from 5 with
    // MaxRadius 5, a step of 0.04 gives 5.04, where growth stops.
    if (IsActive() && GrowPerSecond != 0.0f && currRadius >= MinRadius && currRadius <= MaxRadius) {
        SetAreaRadius(currRadius + GrowPerSecond * engine::Time::fixedDeltaTime());
    }
}
