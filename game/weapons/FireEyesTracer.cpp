/*
 * Runs the base tracer's drawing, hiding and release on a second line that starts at the other
 * muzzle. The base calls serve the first line, and both lines age from the same shot time.
 */
#include "game/weapons/FireEyesTracer.h"

#include "engine/render/LineRenderer.h"
#include "game/weapons/FireEyes.h"

void FireEyesTracer::ShootLaser() {
    if (!isActiveAndEnabled()) {
        return;
    }
    auto* eyes = dynamic_cast<FireEyes*>(currentRangedWeapon.get());
    if (eyes == nullptr) {
        return;
    }
    LaserTracer::ShootLaser();
    LineFromMuzzle(eyes->SecondMuzzle.get(), secondLaser);
}

void FireEyesTracer::Update() {
    if (!secondLaser) {
        return;
    }
    LaserTracer::Update();
    HideWhenOld(secondLaser.get());
}

void FireEyesTracer::OnDisable() {
    if (!secondLaser) {
        return;
    }
    LaserTracer::OnDisable();
    Release(secondLaser);
}
