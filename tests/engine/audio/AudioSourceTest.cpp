/*
 * Checks when a source counts as playing, how far its clip has advanced and how loud it is, using
 * clips of known length and frames of 0.1 s, so that each expected value can be worked out by
 * hand. The fixture supplies one listener and one silent source; tests start playback, step frames
 * and then read the source back. Two parameterized suites cover playback position and distance
 * rolloff. Levels are read directly from the source, without any sound output.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class AudioSourceTest : public testing_support::SceneFixture {
protected:
    AudioSourceTest() : SceneFixture(Frames(0.1f)) {
        listener = Create("Listener")->AddComponent<AudioListener>();
        GameObject* object = Create("Speaker");
        source = object->AddComponent<AudioSource>();
        // Switched off so that playback begins only where a test asks for it. The clip lasts 1 s,
        // which is ten frames at normal pitch.
        source->SetPlayOnAwake(false);
        source->SetClip(AudioClip::FromLength("beep", 1.0f));
    }

    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

struct PlaybackCase {
    const char* name;
    bool loop;
    float pitch;
    // Frames of 0.1 s to step after Play, before the state is read.
    int frames;
    bool playing;
    float time;
};

class AudioPlaybackTest : public AudioSourceTest,
                          public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackTest, AdvancesWithGameTimeAndStopsAtTheEndUnlessLooping) {
    const PlaybackCase& c = GetParam();
    source->SetLoop(c.loop);
    source->SetPitch(c.pitch);
    source->Play();
    Step(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, 1e-4f);
}

// The position is frames * 0.1 * pitch. Looping 13 frames gives 1.3 s, which wraps to 0.3; six
// frames at pitch 2 give 1.2 s, past the end, so the source stops and its time returns to 0; 15
// frames at pitch 0.5 give 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlaybackTest,
    ::testing::Values(PlaybackCase{"HalfWay", false, 1.0f, 5, true, 0.5f},
                      PlaybackCase{"PastTheEnd", false, 1.0f, 11, false, 0.0f},
                      PlaybackCase{"LoopWraps", true, 1.0f, 13, true, 0.3f},
                      PlaybackCase{"DoublePitchEndsEarly", false, 2.0f, 6, false, 0.0f},
                      PlaybackCase{"HalfPitchLasts", false, 0.5f, 15, true, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, HoldsAtTimeScaleZeroInGameTimeAndPlaysOnInRealTime) {
    source->Play();
    Step(3);
    // The audio clock follows game time here, so three frames bring it to 0.3, and the 20 frames
    // at time scale zero must leave it exactly there.
    const double clock = AudioSettings::dspTime();
    EXPECT_NEAR(clock, 0.3, 1e-6);
    Time::SetTimeScale(0.0f);
    Step(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), clock);

    // The time scale is still zero, so the next two frames can move the source from 0.3 to 0.5
    // only by following real time.
    AudioSettings::SetTimeMode(AudioTimeMode::RealTime);
    Step(2);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioSettings::dspTime(), clock + 0.2, 1e-6);
}

// Footsteps as a physics-step hook writes them: while silent, schedule the next step.
class ScheduledStep : public Component {
public:
    AudioSource* source = nullptr;
    int calls = 0;
    // Negative until the hook first schedules, which lets the test tell "never ran" from a start
    // at time 0.
    double firstCall = -1.0;

    void FixedUpdate() override {
        // This works only if a source waiting for its scheduled start already reads as playing.
        // Otherwise each physics step would schedule again and push the start another 0.8 s ahead.
        if (!source->isPlaying()) {
            if (calls++ == 0) {
                firstCall = AudioSettings::dspTime();
            }
            source->PlayScheduled(AudioSettings::dspTime() + 0.8);
        }
    }
};

TEST_F(AudioSourceTest, AScheduledSourceReadsAsPlayingAndStartsOnceOnTime) {
    // Two seconds is longer than the 15 frames the loop may take, so the clip cannot end and cause
    // a second scheduling call.
    source->SetClip(AudioClip::FromLength("step", 2.0f));
    auto* steps = source->gameObject()->AddComponent<ScheduledStep>();
    steps->source = source;
    double startedAt = -1.0;
    for (int frame = 0; frame < 15 && startedAt < 0.0; ++frame) {
        Step(1);
        if (source->time() > 0.0f) {
            // Subtracting the position recovers a start that fell inside a frame: at clock 0.9
            // with the source at 0.05, playback began at 0.85.
            startedAt = AudioSettings::dspTime() - source->time();
        }
    }
    EXPECT_EQ(steps->calls, 1);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_GE(steps->firstCall, 0.0);
    EXPECT_NEAR(startedAt, steps->firstCall + 0.8, 1e-4);

    // A time already passed starts at once.
    source->Stop();
    // The scheduling component is still attached, so this call must come before the next step, or
    // its hook would find the source silent and schedule its own start.
    source->PlayScheduled(AudioSettings::dspTime() - 5.0);
    Step(1);
    // Playback begins at the start of the clip and does not skip the 5 s that were missed, so one
    // frame gives 0.1.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, DelayPauseAndListenerPauseHoldPlayback) {
    source->PlayDelayed(0.25f);
    Step(2);
    // A source waiting out its delay reads as playing, although its time and audible level are
    // both still zero.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
    Step(1); // the delay runs out 0.05 s into this frame
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);

    source->Pause();
    Step(3);
    // Unlike the delay, a pause makes the source read as not playing, while its position stays at
    // 0.05.
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    AudioListener::SetPause(true);
    Step(3);
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
    // The listener is still paused, so the step from 0.05 to 0.15 shows that this source alone
    // runs on.
    source->SetIgnoreListenerPause(true);
    Step(1);
    EXPECT_NEAR(source->time(), 0.15f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    source->PlayOneShot(AudioClip::FromLength("shot", 0.3f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // Four frames are 0.4 s, past the 0.3 s one-shot. Play was never called, so the one-shot alone
    // made the source read as playing.
    Step(4);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // Five seconds long, so that only Stop can have ended it.
    source->PlayOneShot(AudioClip::FromLength("shot", 5.0f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

struct LevelCase {
    const char* name;
    float spatialBlend;
    AudioRolloffMode rolloff;
    float distance;
    float expected;
};

class AudioLevelTest : public AudioSourceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AudioLevelTest, AttenuatesWithDistanceByRolloff) {
    const LevelCase& c = GetParam();
    source->SetVolume(0.8f);
    source->SetSpatialBlend(c.spatialBlend);
    source->SetRolloffMode(c.rolloff);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(10.0f);
    // The listener stays where it was created, and the expected levels count on that being the
    // origin, so x is the distance.
    source->transform()->SetPosition({c.distance, 0.0f, 0.0f});
    source->Play();
    EXPECT_NEAR(source->AudibleVolume(), c.expected, 1e-5f);
}

// With volume 0.8, minimum 2 and maximum 10, logarithmic rolloff multiplies by minimum / distance:
// 2/4 gives 0.4, and past the maximum it is held at 2/10, giving 0.16. Linear rolloff at 6 gives
// (10 - 6) / (10 - 2) = 0.5, so 0.4, and reaches zero at the maximum. A blend of 0.5 lies midway
// between the unattenuated 0.8 and the attenuated 0, again 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioLevelTest,
    ::testing::Values(LevelCase{"TwoD", 0.0f, AudioRolloffMode::Logarithmic, 50.0f, 0.8f},
                      LevelCase{"LogInsideMin", 1.0f, AudioRolloffMode::Logarithmic, 1.0f, 0.8f},
                      LevelCase{"LogAtFour", 1.0f, AudioRolloffMode::Logarithmic, 4.0f, 0.4f},
                      LevelCase{"LogHeldPastMax", 1.0f, AudioRolloffMode::Logarithmic, 40.0f,
                                0.16f},
                      LevelCase{"LinearHalfway", 1.0f, AudioRolloffMode::Linear, 6.0f, 0.4f},
                      LevelCase{"LinearPastMax", 1.0f, AudioRolloffMode::Linear, 12.0f, 0.0f},
                      LevelCase{"HalfBlend", 0.5f, AudioRolloffMode::Linear, 12.0f, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, MixerGroupsListenerVolumeAndMuteScaleTheLevel) {
    AudioMixer mixer;
    AudioMixerGroup* music = mixer.CreateGroup("Music");
    mixer.ExposeVolume("MusicVolume", music);
    // The exposed value is in decibels: -20 dB is 10^(-20/20) = 0.1, and the listener volume of
    // 0.5 below then halves it to 0.05.
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    source->SetOutputAudioMixerGroup(music);
    source->Play();
    EXPECT_NEAR(source->AudibleVolume(), 0.1f, 1e-5f);
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Music").size(), 1u);

    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(source->AudibleVolume(), 0.05f, 1e-5f);
    // -80 dB must count as full silence; the plain conversion would give 0.0001 and fail the
    // comparison with zero.
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
    // Clearing returns the group to unity gain, so the last check sees only the listener's 0.5.
    mixer.ClearFloat("MusicVolume");
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
    source->SetMute(false);
    EXPECT_NEAR(source->AudibleVolume(), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, NothingIsHeardWithoutAListener) {
    source->Play();
    listener->SetEnabled(false);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
}

TEST_F(AudioSourceTest, ClipAtPointIsDestroyedWhenItEndsInGameTime) {
    AudioSource::PlayClipAtPoint(AudioClip::FromLength("boom", 0.45f), {1.0f, 2.0f, 3.0f});
    GameObject* shot = GameObject::Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    // The raw pointer cannot tell whether the object still exists; this handle tests false once it
    // has been destroyed.
    Ptr<GameObject> handle(shot);
    EXPECT_TRUE(shot->GetComponent<AudioSource>()->isPlaying());
    Time::SetTimeScale(0.0f);
    // Ten frames would outlast the 0.45 s clip in real time, so the object survives only because
    // its lifetime follows game time. The five frames after the scale is restored give 0.5 s,
    // enough to end it.
    Step(10);
    EXPECT_TRUE(handle);
    Time::SetTimeScale(1.0f);
    Step(5);
    EXPECT_FALSE(handle);
}

TEST_F(AudioSourceTest, CopiesCarrySettingsButNotPlayback) {
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->Play();
    Step(2);
    GameObject* copy = Instantiate(source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_FLOAT_EQ(copied->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlaysOnEnableWhenAsked) {
    GameObject* object = Create("Auto");
    // Deactivated before the source is added, so that the clip is in place by the time the source
    // is first enabled. No frame is stepped: activation itself starts playback, and deactivation
    // ends it.
    object->SetActive(false);
    auto* autoSource = object->AddComponent<AudioSource>();
    autoSource->SetClip(AudioClip::FromLength("loop", 2.0f));
    EXPECT_FALSE(autoSource->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(autoSource->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(autoSource->isPlaying());
}

TEST(AudioClipTest, RefusesBadLayouts) {
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::Create("a", 100, 0, 44100), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("a", 100, 1, 0), nullptr);
    EXPECT_EQ(engine::AudioClip::FromLength("a", -1.0f), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    // The sample count is per channel: 22050 / 44100 gives 0.5 s, whether the clip is mono or
    // stereo.
    auto clip = engine::AudioClip::Create("b", 22050, 2, 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 2);
}

} // namespace
