#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
}

// The player's sound and music volumes (kept in the save store) and three mute switches, one
// per announced channel: sound, game sound (muted while paused and around ads) and music.
// Every change announces the effective volume (0 while the channel is muted) to the
// listeners before the value is stored. Made on first use, lives as long as the world.
class SoundManager {
public:
    enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };
    using ValueChanged = engine::Delegate<void(float)>;

    // Reads the stored volumes (storing the defaults on a first start).
    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    [[nodiscard]] static SoundManager& instance();

    // Setting a mute announces the channel again and saves the value again.
    [[nodiscard]] static bool SoundMuted();
    static void SetSoundMuted(bool muted);
    [[nodiscard]] static bool GameSoundMuted();
    static void SetGameSoundMuted(bool muted);
    [[nodiscard]] static bool MusicMuted();
    static void SetMusicMuted(bool muted);

    void SetSoundValue(float value);
    void SetMusicValue(float value);
    // The stored values, whatever the mutes.
    [[nodiscard]] float GetSoundValue() const { return _soundValue; }
    [[nodiscard]] float GetMusicValue() const { return _musicValue; }
    [[nodiscard]] float GetValueByType(SoundType type) const;
    void SetValueByType(float value, SoundType type);

    // Adds the listener to the channel of `type` (nowhere for an unknown type) and returns
    // the sound channel's list, whatever the type.
    template <class T>
    const ValueChanged& AddValueChangeByType(SoundType type, T* target, void (T::*method)(float)) {
        if (ValueChanged* channel = Channel(type)) {
            channel->Add(target, method);
        }
        return SoundChanged;
    }
    // The same for a lambda, skipped once `owner` is destroyed.
    const ValueChanged& AddValueChangeByType(SoundType type, const engine::Object* owner,
                                             std::function<void(float)> listener);

    // A one-shot at the position through the engine, at the music volume for Music and the
    // sound volume otherwise; mutes are not applied.
    static void PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip,
                                    const engine::Vector3& position, SoundType type);

    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;
    ValueChanged MusicChanged;

private:
    [[nodiscard]] ValueChanged* Channel(SoundType type);

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = -1.0f;
    float _musicValue = -1.0f;
};
