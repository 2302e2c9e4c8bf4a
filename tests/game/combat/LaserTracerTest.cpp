/*
 * Checks the component that turns each shot a gun reports into a jittered line taken from a pool.
 * The fixture puts a gun and its tracer in the player's hands; a test then fires a real attack, or
 * writes the gun's last-hit fields and raises its after-attack event by hand. The results are read
 * from the line's points and from the number of lines the pool has out. Laser() has to run first
 * in a test, because it fills the gun and body members that the rest relies on.
 */
#include "game/weapons/LaserTracer.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/core/PoolManager.h"
#include "game/weapons/FireEyes.h"
#include "game/weapons/FireEyesTracer.h"
#include "tests/game/combat/WeaponRig.h"

#include <cmath>
#include <vector>

namespace {

using namespace weapon_rig;

class LaserTracerTest : public WeaponRig {
protected:
    LaserTracerTest() {
        engine::World::ConstructionScope scope(world());
        // The pool must be in the world before any shot, since the tracer's lines come out of it
        // and LinesInUse() counts there.
        pool = Create("Pools")->AddComponent<PoolManager>();
        world().RegisterTemplate("LaserBeam", [](engine::GameObject& root) {
            root.AddComponent<engine::LineRenderer>();
        });
    }

    // A laser gun with its tracer, held by the player standing at the origin.
    template <class Gun = RangedWeapon, class Tracer = LaserTracer> Tracer* Laser() {
        body = ThePlayer();
        // The template parameter Gun hides the rig's function of the same name, so the call goes
        // through this-> to reach the function.
        gun = this->template Gun<Gun>(body);
        gun->AmmoCartridgeCapacity = 100;
        gun->IsFiniteAmmo = false;
        auto* tracer = gun->gameObject()->template AddComponent<Tracer>();
        // The prefab is the template's own line component, not a line in the scene. It is set
        // before the step and before the gun is taken, so the tracer is fully wired when the first
        // shot arrives.
        tracer->LaserPrefab =
            world().GetTemplate("LaserBeam")->template GetComponent<engine::LineRenderer>();
        Step();
        holder.Take(gun);
        return tracer;
    }

    // A shot's report as the gun makes it after each ray.
    void Report(const Vector3& direction, const Vector3& end) {
        // Both fields are written before the event is raised: the listener is handed only the gun
        // and has to find the ray on it.
        gun->LastHitDirectionVector = direction;
        gun->LastHitPosition = end;
        gun->AfterAttackEvent.Invoke(gun);
    }

    [[nodiscard]] int LinesInUse() const {
        // Room for eight lines, more than the two that a test here has out at once, so the count
        // is not cut short.
        std::vector<engine::LineRenderer*> lines(8);
        return pool->GetItemInUse(std::span<engine::LineRenderer*>(lines));
    }

    PoolManager* pool = nullptr;
    Player* body = nullptr;
    RangedWeapon* gun = nullptr;
};

// Distance of point p from the line through a along d (unit).
float OffLine(const Vector3& p, const Vector3& a, const Vector3& d) {
    // Takes away the part of the offset that runs along d and measures what is left. With an
    // offset of (1, 0, 5) and d = (0, 0, 1), the dot product is 5, (1, 0, 0) remains and the
    // distance is 1. A d that is not unit length would scale the removed part wrongly.
    const Vector3 along = p - a;
    return (along - d * Vector3::Dot(along, d)).magnitude();
}

TEST_F(LaserTracerTest, AShotDrawsAJaggedBeamFromTheMuzzleToWhereTheRayEnded) {
    LaserTracer* tracer = Laser();
    // A box 1 m deep centred at 13.3 has its near face at 12.8, which is where the ray must stop.
    HitEntity* target = Body("Gangster", Faction::Gang, Vector3(0, 0, 13.3f), 1.0f);
    (void)target;
    const Vector3 muzzle = gun->Muzzle->position();
    gun->Attack(body, Vector3::forward);

    engine::LineRenderer* beam = tracer->currentLaser.get();
    ASSERT_NE(beam, nullptr) << "a line taken from the pool";
    EXPECT_EQ(LinesInUse(), 1);
    ASSERT_NEAR(gun->LastHitPosition.z, 12.8f, 1e-3f);
    const float length = 12.8f - muzzle.z; // 12 m: two jittered points at 5 m and 10 m
    ASSERT_NEAR(length, 12.0f, 1e-3f);
    ASSERT_EQ(beam->positionCount(), 4);
    EXPECT_EQ(beam->GetPosition(0), muzzle);
    EXPECT_EQ(beam->GetPosition(3), gun->LastHitPosition) << "ends where the ray hit";
    // The beam runs along z, so the jitter may show only in x and y while z keeps to the 5 m
    // steps: 5.8 and 10.8 from a muzzle at 0.8.
    for (int k = 1; k <= 2; ++k) {
        const Vector3 point = beam->GetPosition(k);
        EXPECT_NEAR(point.z, muzzle.z + 5.0f * static_cast<float>(k), 1e-4f);
        EXPECT_LE(std::abs(point.x - muzzle.x), tracer->LaserScatter + 1e-5f);
        EXPECT_LE(std::abs(point.y - muzzle.y), tracer->LaserScatter + 1e-5f);
    }
}

// The points are the muzzle, one for each 5 m step that falls short of the end, and the end
// itself. So 23 m gives 1 + 4 + 1 = 6, exactly 5 m gives 2, and the 100 m default gives 1 + 19 + 1
// = 21.
struct BeamCase {
    const char* name;
    float length; // 0: the shot reports no end point
    float scatter;
    int points;
    float drawnLength;
};

TEST_F(LaserTracerTest, TheBeamHasAPointEverySegmentAndReachesTheEndOrAHundredMetres) {
    LaserTracer* tracer = Laser();
    const Vector3 muzzle = gun->Muzzle->position();
    const Vector3 direction = Vector3(1, 0, 2).normalized();
    for (const BeamCase& c :
         {BeamCase{"12 m", 12.0f, 0.2f, 4, 12.0f}, BeamCase{"3 m: straight", 3.0f, 0.2f, 2, 3.0f},
          BeamCase{"exactly one segment", 5.0f, 0.2f, 2, 5.0f},
          BeamCase{"10 m without scatter", 10.0f, 0.0f, 3, 10.0f},
          BeamCase{"23 m without scatter", 23.0f, 0.0f, 6, 23.0f},
          BeamCase{"no end point", 0.0f, 0.2f, 21, 100.0f}}) {
        tracer->LaserScatter = c.scatter;
        const Vector3 end = c.length == 0.0f ? Vector3::zero : muzzle + direction * c.length;
        // The direction is reported seven times too long on purpose: the beam without an end point
        // must still be 100 m, not 700.
        Report(direction * 7.0f, end);
        engine::LineRenderer* beam = tracer->currentLaser.get();
        ASSERT_NE(beam, nullptr) << c.name;
        ASSERT_EQ(beam->positionCount(), c.points) << c.name;
        EXPECT_EQ(beam->GetPosition(0), muzzle) << c.name;
        EXPECT_NEAR(Vector3::Distance(beam->GetPosition(c.points - 1), muzzle), c.drawnLength,
                    1e-3f)
            << c.name;
        for (int k = 1; k < c.points; ++k) {
            // The bound allows the full scatter on two perpendicular axes at once: 0.2 m gives
            // about 0.283 m. With no scatter, the points must lie on the line.
            EXPECT_LE(OffLine(beam->GetPosition(k), muzzle, direction),
                      c.scatter * std::sqrt(2.0f) + 1e-4f)
                << c.name << " point " << k;
        }
    }
    EXPECT_EQ(LinesInUse(), 1) << "one line reused for every shot";
}

TEST_F(LaserTracerTest, AZeroSegmentLengthDrawsAStraightBeamInsteadOfNeverEnding) {
    LaserTracer* tracer = Laser();
    tracer->SegmentLength = 0.0f;
    // At the usual 5 m step this 30 m beam would have 7 points; with a zero step only its two ends
    // are left.
    Report(Vector3::forward, gun->Muzzle->position() + Vector3(0, 0, 30));
    ASSERT_NE(tracer->currentLaser.get(), nullptr);
    EXPECT_EQ(tracer->currentLaser->positionCount(), 2);
}

TEST_F(LaserTracerTest, TheBeamStaysWhileShotsComeAndGoesLifeTimeAfterTheLastThenBackToThePool) {
    LaserTracer* tracer = Laser();
    const Vector3 end = gun->Muzzle->position() + Vector3(0, 0, 12);
    Report(Vector3::forward, end);
    RunFor(0.4f);
    EXPECT_EQ(tracer->currentLaser->positionCount(), 4);
    // The second shot restarts the clock. The check at 0.8 s is past the first shot's 0.5 s but
    // only 0.4 s after this one, and the last check comes 0.6 s after it.
    Report(Vector3::forward, end);
    RunFor(0.4f);
    EXPECT_EQ(tracer->currentLaser->positionCount(), 4) << "0.8 s after the first shot";
    RunFor(0.2f);
    ASSERT_NE(tracer->currentLaser.get(), nullptr) << "the line stays with the tracer";
    EXPECT_EQ(tracer->currentLaser->positionCount(), 0) << "gone 0.5 s after the last";
    EXPECT_EQ(LinesInUse(), 1);

    // Kept as a plain pointer because putting the gun away clears the tracer's own reference,
    // while the pooled line still exists, switched off.
    engine::LineRenderer* line = tracer->currentLaser.get();
    holder.PutAway(gun);
    EXPECT_EQ(tracer->currentLaser.get(), nullptr);
    EXPECT_EQ(LinesInUse(), 0) << "the gun put away returns its line";
    EXPECT_FALSE(line->gameObject()->activeSelf());
}

TEST_F(LaserTracerTest, FireEyesDrawTheSameBeamFromBothEyes) {
    auto* tracer = Laser<FireEyes, FireEyesTracer>();
    auto* eyes = static_cast<FireEyes*>(gun);
    engine::GameObject* second = Create("SecondMuzzle");
    // Passing false keeps the local placement, so the position set next is an offset from the gun.
    second->transform()->SetParent(gun->transform(), false);
    second->transform()->SetLocalPosition(Vector3(0.1f, 0.0f, 0.8f));
    eyes->SecondMuzzle = second->transform();
    const Vector3 end = gun->Muzzle->position() + Vector3(0, 0, 12);
    Report(Vector3::forward, end);

    ASSERT_NE(tracer->currentLaser.get(), nullptr);
    ASSERT_NE(tracer->secondLaser.get(), nullptr);
    EXPECT_NE(tracer->currentLaser.get(), tracer->secondLaser.get());
    EXPECT_EQ(LinesInUse(), 2);
    EXPECT_EQ(tracer->currentLaser->positionCount(), 4);
    EXPECT_EQ(tracer->secondLaser->positionCount(), 4);
    EXPECT_EQ(tracer->secondLaser->GetPosition(0), second->transform()->position());
    const Vector3 eye = second->transform()->position();
    // The second beam runs parallel to the first instead of meeting it at the hit point; only its
    // length comes from that point, here a hair over 12 m.
    EXPECT_EQ(tracer->secondLaser->GetPosition(3),
              eye + Vector3::forward * Vector3::Distance(eye, end))
        << "the same direction from the other eye, as far as the hit";

    RunFor(0.6f);
    EXPECT_EQ(tracer->currentLaser->positionCount(), 0);
    EXPECT_EQ(tracer->secondLaser->positionCount(), 0);
    holder.PutAway(gun);
    EXPECT_EQ(LinesInUse(), 0);
    EXPECT_EQ(tracer->secondLaser.get(), nullptr);
}

// The eye tracer needs a gun with a second muzzle. On a plain one it must not even take a line
// from the pool.
TEST_F(LaserTracerTest, ATracerOnAPlainGunUnderTheEyeTracerDrawsNothing) {
    auto* tracer = Laser<RangedWeapon, FireEyesTracer>();
    Report(Vector3::forward, gun->Muzzle->position() + Vector3(0, 0, 12));
    EXPECT_EQ(tracer->currentLaser.get(), nullptr);
    EXPECT_EQ(LinesInUse(), 0);
}

} // namespace
