#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
struct AudioVoice;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Plays a clip, and one-shots on top of it. Playback advances once a frame with the clock of
// AudioSettings::timeMode(), scaled by pitch; a clip that does not loop stops at its end.
// Copies carry the settings; a copy starts silent (and plays on enable like any other).
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // 0 is heard at full level everywhere (2D), 1 fades with distance (3D).
    [[nodiscard]] float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    [[nodiscard]] float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    [[nodiscard]] float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    [[nodiscard]] AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    [[nodiscard]] float panStereo() const { return panStereo_; }
    void SetPanStereo(float pan);
    [[nodiscard]] int priority() const { return priority_; }
    void SetPriority(int priority);
    [[nodiscard]] float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);
    [[nodiscard]] float spread() const { return spread_; }
    void SetSpread(float degrees);
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    [[nodiscard]] bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    [[nodiscard]] bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool ignore) { ignoreListenerVolume_ = ignore; }
    [[nodiscard]] bool bypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    [[nodiscard]] AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

    // Seconds into the clip; setting it seeks (clamped to the clip).
    [[nodiscard]] float time() const { return playback_.time; }
    void SetTime(float seconds);
    [[nodiscard]] int timeSamples() const;
    void SetTimeSamples(int samples);

    // Playing or waiting out a delay, and not paused; one-shots count too.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return playback_.paused; }

    // From the start (or from `time` when it was set while stopped).
    void Play();
    void PlayDelayed(float delay);
    // Starts at `time` on AudioSettings::dspTime() (at once when that has passed); the source
    // reads as playing from the call.
    void PlayScheduled(double time);
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever plays, without touching the main clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // A temporary object "One shot audio" at position that plays the clip in 3D and is
    // destroyed when it has finished.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    // Level at which the listener hears this source's main clip now: volumes of the source,
    // its mixer groups and the listener, with distance attenuation for the 3D part. 0 while
    // muted, paused, stopped or without a listener.
    [[nodiscard]] float AudibleVolume() const;
    // The same for a clip played at volumeScale through this source (one-shots).
    [[nodiscard]] float AudibleVolume(float volumeScale) const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio system once a frame.
    void Advance(float deltaTime, bool listenerPaused);
    void CollectVoices(std::vector<AudioVoice>& out) const;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        std::uint64_t voiceId = 0;
    };
    // Playback belongs to one source: copies start stopped.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }

        bool playing = false;
        bool paused = false;
        float delay = 0.0f;
        float time = 0.0f;
        std::uint64_t voiceId = 0;
        std::vector<OneShot> oneShots;
    };

    [[nodiscard]] float DistanceAttenuation(float distance) const;
    [[nodiscard]] bool HeldByListenerPause() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float panStereo_ = 0.0f;
    int priority_ = 128;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    bool bypassEffects_ = false;
    Ptr<AudioMixerGroup> output_;
    Playback playback_;
};

} // namespace engine
