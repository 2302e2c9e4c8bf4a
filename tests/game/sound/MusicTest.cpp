/*
 * Checks when the background music plays, how loud it is, and how sound controllers keep the
 * volume of their sources. The fixture registers two scenes that both carry a music object, so
 * loading one after the other exercises the rule that a single instance survives. Tests load a
 * scene, step frames and then read the source through that instance. Volumes and the device flag
 * live in state shared through SoundManager and the stored preferences, so the volume tests set
 * their values before they create the scene or controller they check.
 */
#include "game/sound/BackgroundMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/SoundManager.h"
#include "game/sound/BaseDinamicSoundController.h"
#include "game/sound/BaseSoundController.h"
#include "game/sound/RadioManager.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Scene;

// Preferences are cleared both before and after a test, because the device flag and volumes set by
// one test would otherwise leak into the next.
class MusicTest : public testing_support::SceneFixture {
protected:
    MusicTest() {
        engine::PlayerPrefs::Reset();
        for (const char* name : {"a", "b", "c"}) {
            // Half a second keeps the tracks short, so the shuffle test sees dozens of track
            // changes within its 900 frames.
            clips.push_back(AudioClip::FromLength(name, 0.5f));
        }
        // Every scene comes with its own copy of the music object, as scene data does.
        auto withMusic = [this](Scene& scene) {
            GameObject* object = GameObject::Create("BackgroundMusic", scene);
            // With play on awake off, a playing source can only be the work of the music
            // component.
            object->AddComponent<AudioSource>()->SetPlayOnAwake(false);
            auto* music = object->AddComponent<BackgroundMusic>();
            music->Clips = clips;
            music->TimeQuestClip = AudioClip::FromLength("quest", 3.0f);
        };
        world().RegisterScene("Menu", withMusic);
        world().RegisterScene("Game", withMusic);
    }
    ~MusicTest() override { engine::PlayerPrefs::Reset(); }

    // Stores the flag without which the menu stays silent; tests that expect menu music call it
    // before loading the scene.
    static void DeviceTested() { BaseProfile::StoreValue(true, "PerformanceDetected"); }
    // Looks the source up through the instance on each call, so it needs a loaded scene with a
    // music object.
    static AudioSource* Source() { return BackgroundMusic::Instance()->GetAudioSource(); }

    std::vector<std::shared_ptr<AudioClip>> clips;
};

TEST_F(MusicTest, TheMenuShufflesTracksWithoutRepeatingOneBackToBack) {
    DeviceTested();
    world().LoadScene("Menu");
    Step();
    std::vector<std::string> played;
    const AudioClip* lastClip = nullptr;
    float lastTime = 0.0f;
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        AudioSource* source = Source();
        ASSERT_TRUE(source->isPlaying());
        // A new track shows either as another clip or as a playback time that jumped back. The
        // second condition matters: the same clip started again keeps its pointer, and without the
        // time check a repeat would never enter the list.
        if (source->clip().get() != lastClip || source->time() < lastTime) {
            played.push_back(source->clip()->name());
        }
        lastClip = source->clip().get();
        lastTime = source->time();
    }
    // Without a minimum count the loop below would pass on an empty or very short list.
    ASSERT_GT(played.size(), 40u);
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_NE(played[i], played[i - 1]) << "track " << i;
    }
}

TEST_F(MusicTest, LoadingTheGameStopsTheMusicAndTheGamesCopyGoesAway) {
    DeviceTested();
    world().LoadScene("Menu");
    RunFor(1.0f);
    // The pointer is kept across the scene change to show that the first instance stays and the
    // copy in the Game scene is the one removed.
    BackgroundMusic* first = BackgroundMusic::Instance();
    ASSERT_TRUE(Source()->isPlaying());

    world().LoadScene("Game");
    RunFor(2.0f);
    EXPECT_EQ(BackgroundMusic::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_FALSE(first->playClips);
    EXPECT_FALSE(Source()->isPlaying());

    // Coming back to the menu has to start the music again on the surviving object.
    world().LoadScene("Menu");
    RunFor(0.2f);
    EXPECT_TRUE(Source()->isPlaying());
}

TEST_F(MusicTest, NoMenuMusicBeforeTheDeviceTestAndTheFlagIsNotCreated) {
    world().LoadScene("Menu");
    RunFor(2.0f);
    EXPECT_FALSE(Source()->isPlaying());
    // Looking up the flag must not store a default for it, or a later check for the key would take
    // the device as tested.
    EXPECT_FALSE(BaseProfile::HasKey("PerformanceDetected"));
}

TEST_F(MusicTest, TheSourceFollowsTheMusicVolumeTimesItsFactor) {
    SoundManager::instance().SetMusicValue(0.8f);
    world().LoadScene("Menu");
    Step();
    EXPECT_FLOAT_EQ(Source()->volume(), 0.8f); // the first volume has no factor
    SoundManager::instance().SetMusicValue(0.6f);
    // 0.6 comes out as 0.3, so a change made while the music object exists is scaled by 0.5.
    EXPECT_FLOAT_EQ(Source()->volume(), 0.3f);
    SoundManager::SetMusicMuted(true);
    EXPECT_FLOAT_EQ(Source()->volume(), 0.0f);
}

TEST_F(MusicTest, ATimedQuestLoopsItsClipAndBlocksTheRadio) {
    world().LoadScene("Game");
    Step();
    GameObject* panel = Create("RadioPanel");
    auto* radio = Create("Radio")->AddComponent<RadioManager>();
    radio->RadioPanel = panel;
    radio->audioSource = radio->gameObject()->AddComponent<AudioSource>();
    radio->audioSource->SetClip(AudioClip::FromLength("station", 60.0f));
    radio->audioSource->Play();
    // The radio is put into its playing state by hand, so that each check after the quest starts
    // sees a real change.
    radio->isPlay = true;

    BackgroundMusic::Instance()->PlayTimeQuestClip();
    EXPECT_TRUE(radio->BlockRadio);
    EXPECT_FALSE(radio->isPlay);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(radio->audioSource->isPlaying());
    // Ten seconds is more than three times the length of the quest clip, so it can still be
    // playing only if it loops.
    RunFor(10.0f);
    EXPECT_EQ(Source()->clip()->name(), "quest");
    EXPECT_TRUE(Source()->isPlaying());

    BackgroundMusic::Instance()->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_FALSE(Source()->loop());
}

struct ControllerCase {
    const char* name;
    bool inGameSound;
    bool musicPlayer;
    float atStart; // sound 0.5, music 0.4, effect 0.5
    float paused;  // while game sound is muted
    float soundMuted;
};

class SoundControllerTest : public MusicTest, public testing::WithParamInterface<ControllerCase> {};

TEST_P(SoundControllerTest, KeepsItsSourceAtThePlayersVolume) {
    const ControllerCase& c = GetParam();
    SoundManager::instance().SetSoundValue(0.5f);
    SoundManager::instance().SetMusicValue(0.4f);
    GameObject* object = Create("Engine");
    AudioSource* source = object->AddComponent<AudioSource>();
    {
        // The fields are set before the scope closes, so the volume checked right after it must
        // already reflect them.
        engine::World::ConstructionScope scope(world());
        auto* controller = object->AddComponent<BaseSoundController>();
        controller->VolumeEffect = 0.5f;
        controller->IsInGameSound = c.inGameSound;
        controller->IsMusicPlayer = c.musicPlayer;
    }
    EXPECT_FLOAT_EQ(source->volume(), c.atStart);
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(source->volume(), c.paused);
    // The pause is lifted before the general sound mute is set, so the last volume shows the
    // effect of that mute alone: in-game sound keeps its 0.25, the other two kinds drop to 0.
    GameplayUtils::ResumeGame();
    SoundManager::SetSoundMuted(true);
    EXPECT_FLOAT_EQ(source->volume(), c.soundMuted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundControllerTest,
                         testing::Values(ControllerCase{"Sound", false, false, 0.25f, 0.25f, 0.0f},
                                         ControllerCase{"GameSound", true, false, 0.25f, 0.0f,
                                                        0.25f},
                                         ControllerCase{"Music", false, true, 0.1f, 0.1f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, TheDynamicControllerFollowsOnlyWhileEnabled) {
    SoundManager::instance().SetSoundValue(0.5f);
    // Muted on purpose: the controller is an in-game one, yet its sources must get the stored 0.5
    // when it is enabled.
    SoundManager::SetGameSoundMuted(true);
    GameObject* object = Create("Traffic");
    std::vector<AudioSource*> sources;
    BaseDinamicSoundController* controller = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        controller = object->AddComponent<BaseDinamicSoundController>();
        controller->IsInGameSound = true;
        for (int i = 0; i < 2; ++i) {
            sources.push_back(Create("Horn")->AddComponent<AudioSource>());
            controller->sources.emplace_back(sources.back());
        }
        // An empty entry in the list has to be skipped without disturbing the real sources.
        controller->sources.emplace_back(nullptr);
    }
    // The stored value on enabling, whatever the mutes.
    EXPECT_FLOAT_EQ(sources[1]->volume(), 0.5f);
    // The mute is lifted first, so the 0.2 set next reaches the sources unmuted.
    SoundManager::SetGameSoundMuted(false);
    SoundManager::instance().SetSoundValue(0.2f);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.2f);

    // While disabled the controller misses the change to 0.9 and the source stays at 0.2; enabling
    // it again reads the current value.
    controller->SetEnabled(false);
    SoundManager::instance().SetSoundValue(0.9f);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.2f);
    controller->SetEnabled(true);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.9f);
}

} // namespace
