#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

class RangedWeapon;
class Weapon;

// Draws a jagged beam from the muzzle to where each shot of the gun on this object went. The
// pooled line is kept between shots (hidden LifeTime after the last one) and goes back to its
// pool when the tracer is switched off.
class LaserTracer : public engine::Component {
public:
    // The beam of a shot that reports no end point.
    static constexpr float NoHitLength = 100.0f;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    virtual void ShootLaser();

    // One beam from currMuzzle along the gun's last shot, into the pooled line held in
    // LaserRenderer (taken from the pool when it holds none).
    void LineFromMuzzle(engine::Transform* currMuzzle,
                        engine::Ptr<engine::LineRenderer>& LaserRenderer);

    engine::Ptr<engine::LineRenderer> LaserPrefab;
    float SegmentLength = 5.0f;
    float LaserScatter = 0.2f;
    float LifeTime = 0.5f;
    engine::Ptr<RangedWeapon> currentRangedWeapon;
    engine::Ptr<engine::LineRenderer> currentLaser;
    float lastLaserTime = 0.0f;

protected:
    // Hides the beam once LifeTime has passed since the last shot.
    void HideWhenOld(engine::LineRenderer* laser) const;
    // Hides the beam and hands its line back to the pool.
    static void Release(engine::Ptr<engine::LineRenderer>& laser);

private:
    void AttackEvent(Weapon* weapon);
};
