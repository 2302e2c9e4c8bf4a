/*
 * Turns each attack of the gun into a line of points and clears that line once it is old. The
 * attack event leads through the virtual ShootLaser to LineFromMuzzle, so a derived tracer can add
 * beams without its own subscription. LineFromMuzzle reads the gun's last hit, and lastLaserTime
 * is the clock that Update compares with.
 */
#include "game/weapons/LaserTracer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/weapons/RangedWeapon.h"

#include <vector>

void LaserTracer::Awake() {
    currentRangedWeapon = GetComponent<RangedWeapon>();
    if (RangedWeapon* weapon = currentRangedWeapon.get()) {
        weapon->AfterAttackEvent.Add(this, &LaserTracer::AttackEvent);
    }
}

void LaserTracer::AttackEvent(Weapon*) {
    ShootLaser();
    lastLaserTime = engine::Time::time();
}

void LaserTracer::ShootLaser() {
    if (!isActiveAndEnabled() || !currentRangedWeapon) {
        return;
    }
    LineFromMuzzle(currentRangedWeapon->Muzzle.get(), currentLaser);
}

void LaserTracer::LineFromMuzzle(engine::Transform* currMuzzle,
                                 engine::Ptr<engine::LineRenderer>& LaserRenderer) {
    if (!LaserRenderer && LaserPrefab && PoolManager::Exists()) {
        LaserRenderer = PoolManager::Instance().GetFromPool(LaserPrefab.get());
    }
    engine::LineRenderer* laser = LaserRenderer.get();
    const RangedWeapon* weapon = currentRangedWeapon.get();
    if (laser == nullptr || weapon == nullptr) {
        return;
    }
    if (currMuzzle == nullptr) {
        laser->SetPositionCount(0);
        return;
    }
    const engine::Vector3 direction = weapon->LastHitDirectionVector.normalized();
    const engine::Vector3 muzzle = currMuzzle->position();
    // A hit position of exactly zero is taken as no hit, and the beam then runs NoHitLength along
    // the shot's direction.
    const float length = weapon->LastHitPosition == engine::Vector3::zero
                             ? NoHitLength
                             : engine::Vector3::Distance(muzzle, weapon->LastHitPosition);
    std::vector<engine::Vector3> points{muzzle};
    // A segment length of 0 or less would never end the jitter points: the beam goes straight.
    const float segments = SegmentLength > 0.0f ? length / SegmentLength : 0.0f;
    if (segments > 1.0f) {
        const engine::Vector3 right = currMuzzle->right();
        const engine::Vector3 up = currMuzzle->up();
        // A length of 12 with segments of 5 gives 2.4, so jittered points lie at 5 and 10 and the
        // end at 12. A length of 10 gives exactly 2; the strict comparison stops after the point
        // at 5, so the end isn't added twice.
        for (int k = 1; static_cast<float>(k) < segments; ++k) {
            const float r1 = engine::Random::Range(-LaserScatter, LaserScatter);
            const float r2 = engine::Random::Range(-LaserScatter, LaserScatter);
            // The scatter lies across the muzzle's axes; the first and last points get none, so
            // the beam still joins the muzzle to its end.
            points.push_back(muzzle + direction * (static_cast<float>(k) * SegmentLength) +
                             right * r1 + up * r2);
        }
    }
    points.push_back(muzzle + direction * length);
    laser->SetPositionCount(static_cast<int>(points.size()));
    laser->SetPositions(points);
}

void LaserTracer::Update() {
    HideWhenOld(currentLaser.get());
}

void LaserTracer::HideWhenOld(engine::LineRenderer* laser) const {
    if (laser != nullptr && engine::Time::time() > lastLaserTime + LifeTime) {
        laser->SetPositionCount(0);
    }
}

void LaserTracer::OnDisable() {
    Release(currentLaser);
}

void LaserTracer::Release(engine::Ptr<engine::LineRenderer>& laser) {
    if (engine::LineRenderer* line = laser.get()) {
        line->SetPositionCount(0);
        if (PoolManager::Exists()) {
            PoolManager::Instance().ReturnToPool(line->gameObject());
        }
    }
    // The caller's own pointer is cleared, so the next shot takes a line from the pool and doesn't
    // draw into one that may serve someone else.
    laser = nullptr;
}
