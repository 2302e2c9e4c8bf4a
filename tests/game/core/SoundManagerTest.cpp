/*
 * Covers the sound and music volumes: how they are stored, announced, muted and used for one-shot
 * sounds. A sound volume change is announced on SoundChanged and then GameSoundChanged, a music
 * change on MusicChanged alone, and the tests subscribe recorders to these channels and compare
 * what they heard. The volumes are kept in PlayerPrefs, which the fixture resets around each test.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "game/core/LocalSoundManager.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using Type = SoundManager::SoundType;

class SoundManagerTest : public testing_support::SceneFixture {
protected:
    // PlayerPrefs is reached through static calls, so a volume left behind by one test would
    // become the starting volume of the next. The reset in the destructor keeps it from leaking
    // into other fixtures as well.
    SoundManagerTest() { engine::PlayerPrefs::Reset(); }
    ~SoundManagerTest() override { engine::PlayerPrefs::Reset(); }

    static SoundManager& Sound() { return SoundManager::instance(); }
};

// Records what it hears; counts into a list that outlives it.
class Ear : public engine::Component {
public:
    void Hear(float value) {
        // An ear without a list is still a valid listener; the test that only counts subscriptions
        // never gives it one.
        if (heard != nullptr) {
            heard->push_back(value);
        }
    }
    std::vector<float>* heard = nullptr;
};

TEST_F(SoundManagerTest, FirstStartStoresBothVolumesAsTheirTypes) {
    EXPECT_EQ(Sound().GetSoundValue(), 1.0f);
    EXPECT_EQ(Sound().GetMusicValue(), 1.0f);
    const std::string sound =
        engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey("SoundVolume"));
    const std::string music =
        engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey("MusicVolume"));
    // The stored text names the .NET type of the value. Sound goes in as a double and music as a
    // single, although both are set and read here as float, so the two are not interchangeable in
    // storage.
    EXPECT_NE(sound.find("System.Double"), std::string::npos) << sound;
    EXPECT_NE(music.find("System.Single"), std::string::npos) << music;
}

TEST_F(SoundManagerTest, StartsFromTheStoredVolumes) {
    // Both volumes are stored before the first call to Sound(), because the manager has to find
    // them when it starts.
    BaseProfile::SetSoundVolume(0.25f);
    BaseProfile::SetMusicVolume(0.75f);
    EXPECT_EQ(Sound().GetSoundValue(), 0.25f);
    EXPECT_EQ(Sound().GetMusicValue(), 0.75f);
}

TEST_F(SoundManagerTest, ListenersHearTheNewValueBeforeItIsStored) {
    SoundManager& sound = Sound();
    std::vector<std::string> seen;
    sound.SoundChanged.Add([&](float v) {
        seen.push_back("sound " + std::to_string(v) + " saw " +
                       std::to_string(sound.GetSoundValue()));
    });
    sound.GameSoundChanged.Add([&](float v) {
        seen.push_back("game " + std::to_string(v) + " saw " +
                       std::to_string(sound.GetSoundValue()) + " stored " +
                       std::to_string(BaseProfile::SoundVolume()));
    });
    sound.MusicChanged.Add([&](float v) {
        seen.push_back("music " + std::to_string(v) + " saw " +
                       std::to_string(sound.GetMusicValue()) + " stored " +
                       std::to_string(BaseProfile::MusicVolume()));
    });

    sound.SetSoundValue(0.5f);
    sound.SetMusicValue(0.25f);

    // Each listener gets the new value as its argument while the getter and the profile still
    // return the old 1.0, so a listener that reads the volume back instead of using its argument
    // would be one change behind. The order matters too: SoundChanged fires before
    // GameSoundChanged.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "sound 0.500000 saw 1.000000",
                        "game 0.500000 saw 1.000000 stored 1.000000",
                        "music 0.250000 saw 1.000000 stored 1.000000",
                    }));
    EXPECT_EQ(sound.GetSoundValue(), 0.5f);
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.25f);
}

// One row for each mute switch. An empty list means that the channel must stay silent.
struct MuteCase {
    const char* name;
    void (*mute)(bool);
    // What each channel hears as the mute goes on and off again.
    std::vector<float> sound, game, music;
};

class SoundMuteTest : public SoundManagerTest, public testing::WithParamInterface<MuteCase> {};

TEST_P(SoundMuteTest, AMuteAnnouncesItsChannelAgainAndKeepsTheValue) {
    const MuteCase& c = GetParam();
    SoundManager& sound = Sound();
    sound.SetSoundValue(0.6f);
    sound.SetMusicValue(0.4f);
    std::vector<float> soundHeard, gameHeard, musicHeard;
    // Subscribing after the volumes are set keeps those announcements out of the lists, so they
    // hold only what the mutes cause.
    sound.SoundChanged.Add([&](float v) { soundHeard.push_back(v); });
    sound.GameSoundChanged.Add([&](float v) { gameHeard.push_back(v); });
    sound.MusicChanged.Add([&](float v) { musicHeard.push_back(v); });

    c.mute(true);
    c.mute(false);

    EXPECT_EQ(soundHeard, c.sound);
    EXPECT_EQ(gameHeard, c.game);
    EXPECT_EQ(musicHeard, c.music);
    // A mute changes only what is announced; the value and its stored copy stay as they were,
    // which is how unmuting can bring back 0.6 and 0.4.
    EXPECT_EQ(sound.GetSoundValue(), 0.6f);
    EXPECT_EQ(sound.GetMusicValue(), 0.4f);
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.6f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.4f);
}

// Sound and game sound share one value and are announced together, so either mute makes both
// channels fire: the muted one hears 0 and then 0.6, the other hears 0.6 twice. Music is separate
// and hears 0 and then 0.4.
INSTANTIATE_TEST_SUITE_P(
    Mutes, SoundMuteTest,
    testing::Values(
        MuteCase{"Sound", &SoundManager::SetSoundMuted, {0.0f, 0.6f}, {0.6f, 0.6f}, {}},
        MuteCase{"GameSound", &SoundManager::SetGameSoundMuted, {0.6f, 0.6f}, {0.0f, 0.6f}, {}},
        MuteCase{"Music", &SoundManager::SetMusicMuted, {}, {}, {0.0f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, AddValueChangeByTypeSubscribesToTheTypesChannelOnly) {
    struct Case {
        Type type;
        bool sound, game, music;
    };
    const Case cases[] = {{Type::Sound, true, false, false},
                          {Type::GameSound, false, true, false},
                          {Type::Music, false, false, true},
                          {static_cast<Type>(7), false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SoundManager& sound = Sound();
        // The rows share one manager, so subscriptions from the row before would otherwise be
        // counted again.
        sound.SoundChanged.Clear();
        sound.GameSoundChanged.Clear();
        sound.MusicChanged.Clear();
        Ear* ear = Create("Ear")->AddComponent<Ear>();
        const SoundManager::ValueChanged& returned =
            sound.AddValueChangeByType(c.type, ear, &Ear::Hear);
        // The sound channel is returned whatever type was asked for, even when nothing was
        // subscribed. A caller must not take the result for the channel it has just joined.
        EXPECT_EQ(&returned, &sound.SoundChanged);
        EXPECT_EQ(sound.SoundChanged.size(), c.sound ? 1u : 0u);
        EXPECT_EQ(sound.GameSoundChanged.size(), c.game ? 1u : 0u);
        EXPECT_EQ(sound.MusicChanged.size(), c.music ? 1u : 0u);
    }
}

TEST_F(SoundManagerTest, ValuesByTypeReadAndWriteMusicOrSound) {
    SoundManager& sound = Sound();
    sound.SetValueByType(0.3f, Type::Music);
    // GameSound has no value of its own: writing 0.7 through it sets the sound volume, which
    // Sound, GameSound and the out-of-range type 9 all read back. Only Music leads to the other
    // value.
    sound.SetValueByType(0.7f, Type::GameSound);
    EXPECT_EQ(sound.GetValueByType(Type::Music), 0.3f);
    EXPECT_EQ(sound.GetValueByType(Type::Sound), 0.7f);
    EXPECT_EQ(sound.GetValueByType(Type::GameSound), 0.7f);
    EXPECT_EQ(sound.GetValueByType(static_cast<Type>(9)), 0.7f);
}

TEST_F(SoundManagerTest, ADestroyedListenerIsNeverCalled) {
    std::vector<float> heard;
    Ear* kept = Create("Kept")->AddComponent<Ear>();
    Ear* gone = Create("Gone")->AddComponent<Ear>();
    // This list lives in the test rather than in the component, so a call to the destroyed
    // listener would still show up.
    std::vector<float> goneHeard;
    kept->heard = &heard;
    gone->heard = &goneHeard;
    for (Type type : {Type::Sound, Type::GameSound, Type::Music}) {
        Sound().AddValueChangeByType(type, kept, &Ear::Hear);
        Sound().AddValueChangeByType(type, gone, &Ear::Hear);
    }
    engine::Object::Destroy(gone->gameObject());
    Step();

    Sound().SetSoundValue(0.5f);
    Sound().SetMusicValue(0.2f);

    // The kept ear hears 0.5 twice, once on each of the two sound channels, and then 0.2 for
    // music.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f, 0.2f}));
    EXPECT_TRUE(goneHeard.empty());
}

TEST_F(SoundManagerTest, LocalSoundManagerReannouncesTheStoredValuesAtStart) {
    Sound().SetSoundValue(0.4f);
    Sound().SetMusicValue(0.9f);
    Sound().SetMusicMuted(true);
    std::vector<float> sound, music;
    // The recorders join after the setters and the mute, so anything they hear comes from
    // LocalSoundManager starting.
    Sound().SoundChanged.Add([&](float v) { sound.push_back(v); });
    Sound().MusicChanged.Add([&](float v) { music.push_back(v); });

    Create("LocalSound")->AddComponent<LocalSoundManager>();
    Step();

    EXPECT_EQ(sound, (std::vector<float>{0.4f}));
    // The announcement respects the mute: music is sent as 0 although its value is 0.9.
    EXPECT_EQ(music, (std::vector<float>{0.0f}));
}

TEST_F(SoundManagerTest, PlaySoundAtPositionUsesTheChannelsValueButNoMute) {
    Sound().SetSoundValue(0.5f);
    Sound().SetMusicValue(0.25f);
    Sound().SetSoundMuted(true);
    Sound().SetMusicMuted(true);
    auto clip = engine::AudioClip::FromLength("accept", 1.0f);

    SoundManager::PlaySoundAtPosition(clip, engine::Vector3(1, 2, 3), Type::Sound);
    SoundManager::PlaySoundAtPosition(clip, engine::Vector3(1, 2, 3), Type::Music);

    std::vector<float> volumes;
    for (auto* source : world().FindObjectsOfType<engine::AudioSource>()) {
        volumes.push_back(source->volume());
        EXPECT_EQ(source->transform()->position(), engine::Vector3(1, 2, 3));
    }
    // Both channels are muted, yet the sources play at 0.5 and 0.25, so a mute reaches only those
    // who listen to the channels. The comparison also relies on the sources being found in the
    // order they were played.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.25f}));
}

} // namespace
