/*
 * Setters form the single path for a volume change: they send the effective value to listeners,
 * update the cached field and hand the raw value to BaseProfile. The mute switches reuse that path
 * with the current value, and the sound and game-sound channels share one volume while keeping
 * separate mutes. All state sits in one object per world, which starts from the saved volumes.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"

SoundManager::SoundManager() {
    _soundValue = BaseProfile::SoundVolume();
    _musicValue = BaseProfile::MusicVolume();
}

SoundManager& SoundManager::instance() {
    return engine::World::Current().Service<SoundManager>();
}

bool SoundManager::SoundMuted() {
    return instance()._soundMuted;
}

void SoundManager::SetSoundMuted(bool muted) {
    SoundManager& manager = instance();
    manager._soundMuted = muted;
    // Rerunning the setter with the unchanged volume is what makes listeners hear of the mute: at
    // 0.8, muting sends 0 and unmuting sends 0.8, because the stored value stays 0.8.
    manager.SetSoundValue(manager._soundValue);
}

bool SoundManager::GameSoundMuted() {
    return instance()._gameSoundMuted;
}

void SoundManager::SetGameSoundMuted(bool muted) {
    SoundManager& manager = instance();
    manager._gameSoundMuted = muted;
    manager.SetSoundValue(manager._soundValue);
}

bool SoundManager::MusicMuted() {
    return instance()._musicMuted;
}

void SoundManager::SetMusicMuted(bool muted) {
    SoundManager& manager = instance();
    manager._musicMuted = muted;
    manager.SetMusicValue(manager._musicValue);
}

void SoundManager::SetSoundValue(float value) {
    if (!SoundChanged.empty()) {
        SoundChanged(_soundMuted ? 0.0f : value);
    }
    // Game sound follows the same volume under its own mute, so toggling either mute announces
    // both channels again.
    if (!GameSoundChanged.empty()) {
        GameSoundChanged(_gameSoundMuted ? 0.0f : value);
    }
    // A listener that reads GetSoundValue during the announcement still gets the previous volume.
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    if (!MusicChanged.empty()) {
        MusicChanged(_musicMuted ? 0.0f : value);
    }
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

float SoundManager::GetValueByType(SoundType type) const {
    return type == SoundType::Music ? _musicValue : _soundValue;
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music) {
        SetMusicValue(value);
    } else {
        SetSoundValue(value);
    }
}

const SoundManager::ValueChanged&
SoundManager::AddValueChangeByType(SoundType type, const engine::Object* owner,
                                   std::function<void(float)> listener) {
    if (ValueChanged* channel = Channel(type)) {
        channel->Add(owner, std::move(listener));
    }
    return SoundChanged;
}

SoundManager::ValueChanged* SoundManager::Channel(SoundType type) {
    switch (type) {
    case SoundType::Sound:
        return &SoundChanged;
    case SoundType::Music:
        return &MusicChanged;
    case SoundType::GameSound:
        return &GameSoundChanged;
    }
    // A value cast from outside the enumerators ends here, so callers must test the pointer.
    return nullptr;
}

void SoundManager::PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip,
                                       const engine::Vector3& position, SoundType type) {
    const SoundManager& manager = instance();
    float volume = type == SoundType::Music ? manager._musicValue : manager._soundValue;
    engine::AudioSource::PlayClipAtPoint(std::move(clip), position, volume);
}
