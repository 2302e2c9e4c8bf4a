/*
 * Steps a particle system through fixed frames of 0.1 s and compares exact particle counts. At 10
 * particles per second that is one new particle per frame, so the expected numbers follow from
 * counting frames. The fixture prepares the system on an inactive object, and each test adjusts
 * the settings before activating it, because activation is what starts playback.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class ParticleSystemTest : public testing_support::SceneFixture {
protected:
    ParticleSystemTest() : SceneFixture(Frames(0.1f)) {
        object = Create("Sparks");
        // Deactivated before the component is added, so nothing plays until a test has finished
        // its own setup.
        object->SetActive(false);
        system = object->AddComponent<ParticleSystem>();
        auto& main = system->main();
        main.duration = 2.0f;
        main.loop = false;
        // Falls between two frame times, so a particle is alive at age 0.9 s and gone at 1.0 s
        // without depending on float rounding.
        main.startLifetime = 0.95f;
        system->emission().rateOverTime = 10.0f;
    }

    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, CountFollowsRateAndLifetimeThenTheSystemGoesQuiet) {
    object->SetActive(true); // plays on awake
    EXPECT_TRUE(system->isPlaying());
    Step(5);
    EXPECT_EQ(system->particleCount(), 5);
    Step(10);
    EXPECT_EQ(system->particleCount(), 10); // emission and deaths balance
    // Twenty frames make up the 2 s duration, so emission ends while the last particles are still
    // alive. Eleven more frames outlast their 0.95 s, and only then does the system count as
    // stopped.
    Step(5);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    Step(11);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, StopPauseClearAndEmit) {
    system->main().playOnAwake = false;
    object->SetActive(true);
    EXPECT_TRUE(system->isStopped());
    system->Emit(4);
    EXPECT_EQ(system->particleCount(), 4);
    system->Play();
    Step(3);
    EXPECT_EQ(system->particleCount(), 7);
    system->Pause();
    Step(5);
    EXPECT_EQ(system->particleCount(), 7);
    EXPECT_TRUE(system->isPaused());
    system->Play();
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    // Paused frames add no age. The four emitted by hand have now lived 3 + 7 = 10 frames, or 1.0
    // s, and are dead; the three from playback are 0.9, 0.8 and 0.7 s old.
    Step(7);
    EXPECT_EQ(system->particleCount(), 3); // the emitted four died, nothing new
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsAndStopActions) {
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts.push_back({0.0f, 30.0f, 1, 0.01f, 1.0f});
    system->main().stopAction = ParticleSystemStopAction::Disable;
    system->main().startLifetime = 0.35f;
    object->SetActive(true);
    Step();
    EXPECT_EQ(system->particleCount(), 30);
    // Together with the first step this is 2.1 s, past both the duration and the 0.35 s lifetime,
    // so the stop action has run and switched the object off.
    Step(20);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ParticleSystemTest, HoldsAtTimeScaleZeroUnlessUnscaled) {
    object->SetActive(true);
    Step(3);
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_EQ(system->particleCount(), 3);
    system->main().useUnscaledTime = true;
    // Scaled time stood still for three frames; on unscaled time the same frames count again and
    // add one particle each, 3 + 2 = 5.
    Step(2);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, LoopingSystemsKeepEmittingAndMaxParticlesCaps) {
    system->main().loop = true;
    system->main().maxParticles = 6;
    system->main().startLifetime = 100.0f;
    object->SetActive(true);
    // Forty frames are 4 s, twice the duration, so emission at this point proves the loop. No
    // particle has reached its 100 s lifetime, so the cap alone holds the count at 6.
    Step(40);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 6);
}

} // namespace
