/*
 * Plays random menu tracks on an object that outlives scene loads, and lends the same audio source
 * to the timed quest's loop. Awake and OnSceneLoaded work out playClips, and FixedUpdate starts a
 * track whenever that flag is set and the source has fallen silent. The quest methods do not look
 * at playClips: they drive the source directly and block the radio in between. Volume changes
 * arrive through SoundManager's music event.
 */
#include "game/sound/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseProfile.h"
#include "game/core/Constants.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemSettingsList.h"
#include "game/sound/RadioManager.h"

engine::Ptr<BackgroundMusic> BackgroundMusic::instance;

bool BackgroundMusic::MenuMusicWanted() {
    engine::Scene* active = engine::World::Current().activeScene();
    if (active == nullptr || active->name() != engine::EnumName(Constants::Scenes::Menu)) {
        return false;
    }
    const std::string name(
        engine::EnumName(Game::GlobalComponent::SystemSettingsList::PerformanceDetected));
    // A missing flag reads as false without creating it.
    return BaseProfile::HasKey(name) && BaseProfile::ResolveValue<bool>(name, false);
}

void BackgroundMusic::Awake() {
    playClips = MenuMusicWanted();
    // A duplicate returns before it subscribes, so it adds no second listener to the volume and
    // scene events.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    SoundManager& manager = SoundManager::instance();
    _thisAudio = GetComponent<engine::AudioSource>();
    if (_thisAudio) {
        _thisAudio->SetVolume(manager.GetMusicValue());
    }
    manager.MusicChanged.Add(this, &BackgroundMusic::OnMusicChanged);
    engine::World::Current().sceneLoaded.Add(this, &BackgroundMusic::OnSceneLoaded);
    instance = this;
}

void BackgroundMusic::OnMusicChanged(float value) {
    if (_thisAudio) {
        _thisAudio->SetVolume(MusicVolumeFactor * value);
    }
}

void BackgroundMusic::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    // The active scene is asked, not the one passed in. Stopping the source afterwards ends
    // whatever was playing; if menu music is wanted, the next FixedUpdate finds the source silent
    // and picks a track.
    playClips = MenuMusicWanted();
    if (_thisAudio) {
        _thisAudio->Stop();
    }
}

void BackgroundMusic::FixedUpdate() {
    if (playClips && _thisAudio && !_thisAudio->isPlaying()) {
        PlayOther();
    }
}

void BackgroundMusic::PlayOther() {
    engine::AudioSource* source = GetAudioSource();
    if (source == nullptr || Clips.empty()) {
        return;
    }
    const int count = static_cast<int>(Clips.size());
    int index = engine::Random::Range(0, count);
    // When the draw repeats the loaded clip, the next one is taken: with 3 clips and index 2, (2 +
    // 1) % 3 gives 0. A single clip wraps to itself and plays again.
    if (source->clip() == Clips[static_cast<std::size_t>(index)]) {
        index = (index + 1) % count;
    }
    source->SetClip(Clips[static_cast<std::size_t>(index)]);
    source->Play();
}

engine::AudioSource* BackgroundMusic::GetAudioSource() const {
    // The lookup serves callers that come before Awake has cached the source.
    if (_thisAudio) {
        return _thisAudio.get();
    }
    return GetComponent<engine::AudioSource>();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    engine::AudioSource* source = GetAudioSource();
    if (source == nullptr) {
        return;
    }
    source->SetClip(TimeQuestClip);
    source->SetLoop(true);
    if (!source->isPlaying()) {
        source->Play();
    }
}

void BackgroundMusic::StopTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->BlockRadio = false;
    }
    engine::AudioSource* source = GetAudioSource();
    if (source == nullptr) {
        return;
    }
    source->Stop();
    // Looping must go off again: a looping menu track would not fall silent, and FixedUpdate would
    // not get to choose another.
    source->SetLoop(false);
}
