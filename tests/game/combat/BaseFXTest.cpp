/*
 * Runs the visual effects against the game clock and checks when they end and what they switch on
 * and off. StartEffect sets timeToStop from the duration, and stepping frames carries the clock
 * past it, after which the effect stops and takes its particles, objects or trails with it. An
 * area effect scales its particles by a radius that grows or follows a collider, and two smaller
 * components fade out or switch off a pooled object each time it is enabled. Objects are prepared
 * before the first step or while inactive, so their start sees the finished settings.
 */
#include "game/weapons/BaseFX.h"

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "game/weapons/AreaVFX.h"
#include "game/weapons/BaseComboVFX.h"
#include "game/weapons/BaseGameObjectsVFX.h"
#include "game/weapons/DelayedDisableObject.h"
#include "game/weapons/EmitOnEnable.h"
#include "game/weapons/FadeOutParticles.h"
#include "game/weapons/TrailedComboVFX.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;

// Its helpers give each effect and each particle system an object of its own, so switching one off
// does not touch another.
class BaseFXTest : public testing_support::SceneFixture {
protected:
    // A duration of 0 makes an effect that runs until it is stopped. With stackable set, a new
    // start adds its duration to the end time instead of restarting it.
    template <class T> T* Fx(float duration, bool stackable) {
        engine::World::ConstructionScope scope(world());
        auto* fx = Create("Fx")->AddComponent<T>();
        fx->EffectDuration = duration;
        fx->StackableDuration = stackable;
        return fx;
    }

    engine::ParticleSystem* Particles(const char* name, float rate = 10.0f) {
        engine::World::ConstructionScope scope(world());
        auto* particles = Create(name)->AddComponent<engine::ParticleSystem>();
        // Kept from playing by itself, so a system found playing later was started by the effect
        // under test.
        particles->main().playOnAwake = false;
        particles->emission().rateOverTime = rate;
        return particles;
    }

    // Steps frames until the effect stops, at most `limit` seconds.
    void RunUntilStopped(const BaseFX* fx, float limit) {
        // Returns at the limit as well as at the stop, so callers check IsActive() afterwards. The
        // stop is noticed on a whole frame, which is why the times are compared with a tolerance.
        const float start = engine::Time::time();
        while (fx->IsActive() && engine::Time::time() - start < limit) {
            Step();
        }
    }
};

TEST_F(BaseFXTest, AStackableEffectStartedThriceRunsThreeDurationsAPlainOneFromTheLastStart) {
    auto* stackable = Fx<BaseFX>(5.0f, true);
    auto* plain = Fx<BaseFX>(5.0f, false);
    Step();
    const float first = engine::Time::time();
    // Starts fall at 0, 0.5 and 1 s. The stackable end is 5 + 5 + 5 = 15 s after the first start,
    // whatever the gaps, while the plain one ends at 1 + 5 = 6 s.
    for (int start = 0; start < 3; ++start) {
        stackable->StartEffect();
        plain->StartEffect();
        RunFor(0.5f);
    }
    EXPECT_TRUE(stackable->IsActive());
    EXPECT_NEAR(stackable->timeToStop, first + 15.0f, 1e-3f);
    EXPECT_NEAR(plain->timeToStop, first + 1.0f + 5.0f, 0.05f) << "5 s from the third start";
    RunUntilStopped(plain, 20.0f);
    EXPECT_FALSE(plain->IsActive());
    EXPECT_NEAR(engine::Time::time() - first, 6.0f, 0.05f);
    EXPECT_TRUE(stackable->IsActive());
    RunUntilStopped(stackable, 20.0f);
    EXPECT_FALSE(stackable->IsActive());
    EXPECT_NEAR(engine::Time::time() - first, 15.0f, 0.05f);
    EXPECT_FLOAT_EQ(stackable->timeToStop, 0.0f);

    // The end time went back to 0 at the stop, and the new one counts from now, so nothing of the
    // earlier 15 s carries over.
    stackable->StartEffect();
    EXPECT_NEAR(stackable->timeToStop, engine::Time::time() + 5.0f, 1e-3f)
        << "a stopped stackable effect starts afresh";
}

TEST_F(BaseFXTest, AnEffectWithoutDurationRunsUntilStopped) {
    auto* fx = Fx<BaseFX>(0.0f, false);
    Step();
    fx->StartEffect();
    // Far longer than the durations used elsewhere here, to show that 0 means no end and not an
    // immediate one.
    RunFor(30.0f);
    EXPECT_TRUE(fx->IsActive());
    fx->StopEffect();
    EXPECT_FALSE(fx->IsActive());
}

TEST_F(BaseFXTest, TheKindsPlayTheirParticlesObjectsAndTrailsWhileTheyRun) {
    engine::ParticleSystem* aura = Particles("Aura");
    // With a rate of 0 the system emits nothing by itself, so the single particle counted below
    // must come from the effect's start.
    engine::ParticleSystem* flash = Particles("Flash", 0.0f);
    engine::GameObject* trailObject = Create("Trail");
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    // The trail's and the glow's objects begin inactive, so finding them active proves that the
    // start switched them on.
    trailObject->SetActive(false);
    engine::GameObject* glow = Create("Glow");
    glow->SetActive(false);

    auto* combo = Fx<TrailedComboVFX>(2.0f, false);
    combo->ParticleEffects = {aura};
    combo->OneshotParticles = {flash};
    combo->Trails = {trail};
    auto* objects = Fx<BaseGameObjectsVFX>(2.0f, false);
    objects->GameObjects = {glow};
    Step();

    combo->StartEffect();
    objects->StartEffect();
    EXPECT_TRUE(aura->isPlaying());
    EXPECT_EQ(flash->particleCount(), 1) << "exactly one particle of a one-shot system";
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_TRUE(trailObject->activeSelf());
    EXPECT_TRUE(glow->activeSelf());

    // Just past the 2 s duration, so both effects end by themselves without StopEffect.
    RunFor(2.1f);
    EXPECT_FALSE(combo->IsActive());
    // Asks about emission only, and so says nothing about particles already in the air.
    EXPECT_FALSE(aura->isEmitting()) << "stopped with the effect";
    EXPECT_FALSE(trailObject->activeSelf());
    EXPECT_FALSE(objects->IsActive());
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(BaseFXTest, AnAreaEffectScalesItsParticlesByTheRadiusOnTheAxesItsMultiplierHolds) {
    engine::ParticleSystem* mist = Particles("Mist");
    auto* area = Fx<AreaVFX>(0.0f, false);
    // The second object has no particle system. It must be passed over, which leaves one entry in
    // particleSystems.
    area->GameObjects = {mist->gameObject(), Create("NoParticles")};
    // An axis with 0 keeps its scale of 1, and an axis with 1 takes the radius: a radius of 3
    // gives (3, 1, 3).
    area->ScaleMultiplier = Vector3(1, 0, 1);
    area->MinRadius = 1.0f;
    area->MaxRadius = 4.0f;
    area->GrowPerSecond = 1.5f;
    Step();
    // No StartEffect was called, so the area effect has started itself within the first step.
    EXPECT_TRUE(area->IsActive()) << "runs from its start";
    EXPECT_EQ(area->particleSystems.size(), 1u);
    EXPECT_FLOAT_EQ(area->defaultRadius, 1.0f);

    area->SetAreaRadius(3.0f);
    EXPECT_EQ(mist->transform()->localScale(), Vector3(3, 1, 3));

    // From 3 to the top of 4 takes 1 / 1.5 = 0.67 s, so growth is long over. One frame adds 1.5 x
    // 0.02 = 0.03, the most by which the radius may pass 4, as it is not cut back.
    RunFor(3.0f);
    EXPECT_GT(area->currRadius, 4.0f) << "grew past the top by one step";
    EXPECT_LT(area->currRadius, 4.0f + 1.5f * 0.02f + 1e-4f);
    const float stopped = area->currRadius;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(area->currRadius, stopped) << "growth stops outside the range";
    EXPECT_EQ(mist->transform()->localScale(), Vector3(stopped, 1, stopped));

    // Activating again starts over from the minimum radius, not from where the growth ended.
    area->ActivateFX();
    EXPECT_FLOAT_EQ(area->currRadius, 1.0f);
    // Played by hand so that DeactivateFX has an emitting system to stop.
    mist->Play();
    area->DeactivateFX();
    EXPECT_FALSE(mist->isEmitting());
}

TEST_F(BaseFXTest, AnAreaEffectWithASampleColliderFollowsItsRadius) {
    engine::ParticleSystem* mist = Particles("Mist");
    auto* sphere = Create("Trigger")->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.0f);
    auto* area = Fx<AreaVFX>(0.0f, false);
    area->GameObjects = {mist->gameObject()};
    // With a collider given, the default radius is the collider's 2 instead of MinRadius, and
    // later changes to the collider are picked up while the effect runs.
    area->SampleCollider = sphere;
    Step();
    EXPECT_FLOAT_EQ(area->defaultRadius, 2.0f);
    sphere->SetRadius(3.5f);
    RunFor(0.1f);
    // The scale is the radius itself, not its ratio to the default, which would be 3.5 / 2 = 1.75.
    EXPECT_EQ(mist->transform()->localScale(), Vector3(3.5f, 3.5f, 3.5f));
}

TEST_F(BaseFXTest, AFadeHoldsTheRateForItsDelayThenReachesZeroInASecondAndStopsEmitting) {
    engine::ParticleSystem* smoke = Particles("Smoke", 20.0f);
    // Inactive while the component is added and set up, so the delay begins when the object is
    // switched on below.
    smoke->gameObject()->SetActive(false);
    auto* fade = smoke->gameObject()->AddComponent<FadeOutParticles>();
    fade->DelayBeforeFade = 0.5f;
    // The second round stands for reuse from a pool: enabling must bring back the full rate of 20
    // and the emission that the first fade turned off.
    for (int use = 0; use < 2; ++use) {
        smoke->gameObject()->SetActive(true);
        RunFor(0.45f);
        EXPECT_FLOAT_EQ(smoke->emission().rateOverTime.constantMax, 20.0f) << use;
        // Now 1.05 s in, 0.55 s of it fading: 20 x 0.45 = 9, inside the allowed 10 plus or minus
        // 2.
        RunFor(0.6f);
        EXPECT_NEAR(smoke->emission().rateOverTime.constantMax, 20.0f * 0.5f, 20.0f * 0.1f) << use;
        EXPECT_TRUE(smoke->emission().enabled) << use;
        // At 1.6 s the 0.5 s delay and the 1 s fade are both over. The rate must end near 0
        // without going below it.
        RunFor(0.55f);
        EXPECT_FALSE(smoke->emission().enabled) << use;
        EXPECT_LT(smoke->emission().rateOverTime.constantMax, 20.0f * 0.05f) << use;
        EXPECT_GE(smoke->emission().rateOverTime.constantMin, 0.0f) << use;
        smoke->gameObject()->SetActive(false);
    }
}

TEST_F(BaseFXTest, APooledEffectSwitchesItselfOffAfterItsDelayAndEmitsOnlyWhileEnabled) {
    engine::ParticleSystem* sparks = Particles("Sparks");
    sparks->gameObject()->SetActive(false);
    sparks->gameObject()->AddComponent<DelayedDisableObject>()->Delay = 0.5f;
    auto* emit = sparks->gameObject()->AddComponent<EmitOnEnable>();
    // Turned off by hand, so the true found right after SetActive can only come from the enabling.
    sparks->emission().enabled = false;
    sparks->gameObject()->SetActive(true);
    EXPECT_TRUE(sparks->emission().enabled);
    RunFor(0.4f);
    EXPECT_TRUE(sparks->gameObject()->activeSelf());
    // At 0.6 s the 0.5 s delay has passed. Switching the object off also ends the emission, which
    // leaves it ready for its next use.
    RunFor(0.2f);
    EXPECT_FALSE(sparks->gameObject()->activeSelf());
    EXPECT_FALSE(sparks->emission().enabled);
    EXPECT_EQ(emit->emitter.get(), sparks);
}

} // namespace
