/*
 * Holds the playback state of one sound emitter and works out how loudly it is heard. The play,
 * pause and stop calls only change flags and times; AudioSystem then moves them forward through
 * Advance and reads them through CollectVoices. The main clip and the one-shots share the paused
 * flag and the pitch, but each has its own time and voice id. OnEnable joins the system's list,
 * and OnDisable stops playback before leaving it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN settings would silently poison every level computed from them.
float Clamped(float value, float low, float high, float fallback) {
    // std::clamp would hand NaN back unchanged, since NaN compares false with both bounds.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

AudioSystem* FindSystem() {
    // Unlike AudioSystem::Get, this does not install the system and gives null without a current
    // world, so callers must check the result.
    World* world = World::TryCurrent();
    return world ? world->FindService<AudioSystem>() : nullptr;
}

} // namespace

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing where it is.
    if (clip == clip_) {
        return;
    }
    // The position goes back to zero because it could lie past the end of the new clip. One-shots
    // play on, as each holds its own clip.
    playback_.playing = false;
    playback_.paused = false;
    playback_.delay = 0.0f;
    playback_.time = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0.0f, 1.0f, 0.0f);
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, -3.0f, 3.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamped(blend, 0.0f, 1.0f, 0.0f);
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = Clamped(distance, 0.0f, Mathf::Infinity, 1.0f);
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = Clamped(distance, 0.0f, Mathf::Infinity, 500.0f);
}
void AudioSource::SetPanStereo(float pan) {
    panStereo_ = Clamped(pan, -1.0f, 1.0f, 0.0f);
}
void AudioSource::SetPriority(int priority) {
    priority_ = std::clamp(priority, 0, 256);
}
void AudioSource::SetDopplerLevel(float level) {
    dopplerLevel_ = Clamped(level, 0.0f, 5.0f, 1.0f);
}
void AudioSource::SetSpread(float degrees) {
    spread_ = Clamped(degrees, 0.0f, 360.0f, 0.0f);
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is zero, so the position ends up at 0.
    const float length = clip_ ? clip_->length() : 0.0f;
    playback_.time = Clamped(seconds, 0.0f, length, 0.0f);
}

int AudioSource::timeSamples() const {
    return clip_ ? static_cast<int>(playback_.time * static_cast<float>(clip_->frequency())) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (clip_) {
        SetTime(static_cast<float>(samples) / static_cast<float>(clip_->frequency()));
    }
}

bool AudioSource::isPlaying() const {
    if (playback_.paused) {
        return false;
    }
    return playback_.playing || !playback_.oneShots.empty();
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayScheduled(double time) {
    const double wait = time - AudioSettings::dspTime();
    PlayDelayed(wait > 0.0 ? static_cast<float>(wait) : 0.0f); // NaN waits for nothing
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_) {
        return;
    }
    // OnDisable takes a source off the system's list, so nothing would advance a clip started
    // here.
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // Restarting a playing source starts over; a seek made while stopped is kept.
    if (playback_.playing) {
        playback_.time = 0.0f;
    }
    // Set at once even when there is a delay; Advance counts the delay down before it moves the
    // clip.
    playback_.playing = true;
    playback_.paused = false;
    playback_.delay = std::isnan(delay) ? 0.0f : std::max(0.0f, delay);
    if (AudioSystem* system = FindSystem()) {
        // A new id for each start lets a backend that compares voice lists tell a restart from the
        // same voice going on.
        playback_.voiceId = system->NextVoiceId();
    }
}

void AudioSource::Stop() {
    playback_.playing = false;
    playback_.paused = false;
    playback_.delay = 0.0f;
    playback_.time = 0.0f;
    playback_.oneShots.clear();
}

void AudioSource::Pause() {
    // Pausing an idle source does nothing, so isPaused() stays false for it.
    if (playback_.playing || !playback_.oneShots.empty()) {
        playback_.paused = true;
    }
}

void AudioSource::UnPause() {
    playback_.paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    OneShot shot;
    shot.clip = std::move(clip);
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    if (AudioSystem* system = FindSystem()) {
        shot.voiceId = system->NextVoiceId();
    }
    playback_.oneShots.push_back(std::move(shot));
    playback_.paused = false;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                  float volume) {
    if (!clip) {
        return;
    }
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // Play returns early without a clip, so the clip must be set first. It is copied rather than
    // moved because its length is read below.
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Play();
    // Real-time playback outlasts the game-time delay by the time scale.
    float lifetime = clip->length();
    if (AudioSettings::timeMode() == AudioTimeMode::RealTime) {
        // At time scale 0.5 a 4 s clip needs a delay of 2 game seconds. The 0.01 floor keeps a
        // stopped game clock from giving a delay of zero.
        lifetime *= std::max(Time::timeScale(), 0.01f);
    }
    Object::Destroy(object, lifetime);
}

bool AudioSource::HeldByListenerPause() const {
    if (ignoreListenerPause_) {
        return false;
    }
    const AudioSystem* system = FindSystem();
    return system != nullptr && system->listenerPaused;
}

float AudioSource::DistanceAttenuation(float distance) const {
    // The floor avoids a division by zero in the modes below when the minimum distance is 0.
    const float minD = std::max(minDistance_, 1e-4f);
    switch (rolloffMode_) {
    case AudioRolloffMode::Linear: {
        // With no range to fade over, the level drops straight from full to silent at the minimum
        // distance.
        if (maxDistance_ <= minD) {
            return distance <= minD ? 1.0f : 0.0f;
        }
        // With limits 1 and 5, a distance of 3 gives 1 - 2 / 4 = 0.5.
        return std::clamp(1.0f - (distance - minD) / (maxDistance_ - minD), 0.0f, 1.0f);
    }
    case AudioRolloffMode::Logarithmic:
    case AudioRolloffMode::Custom:
        // Inverse distance, held at its value beyond the maximum distance.
        return minD / std::clamp(distance, minD, std::max(minD, maxDistance_));
    }
    return 1.0f;
}

float AudioSource::AudibleVolume() const {
    // A main clip waiting out its delay is silent. One-shots do not pass this test, as they call
    // the other overload directly.
    if (!playback_.playing || playback_.delay > 0.0f) {
        return 0.0f;
    }
    return AudibleVolume(1.0f);
}

float AudioSource::AudibleVolume(float volumeScale) const {
    if (mute_ || playback_.paused || HeldByListenerPause() || !isActiveAndEnabled()) {
        return 0.0f;
    }
    const AudioSystem* system = FindSystem();
    const AudioListener* listener = system ? system->activeListener() : nullptr;
    if (listener == nullptr) {
        return 0.0f;
    }
    float level = volume_ * volumeScale;
    if (const AudioMixerGroup* group = output_.get()) {
        level *= group->EffectiveVolume();
    }
    if (!ignoreListenerVolume_) {
        // The system cannot be null here, because the listener was found through it.
        level *= system->listenerVolume;
    }
    if (spatialBlend_ > 0.0f) {
        const float distance =
            Vector3::Distance(transform()->position(), listener->transform()->position());
        // Blends between full level and the attenuated one: attenuation 0.2 at blend 0.5 gives
        // 0.6.
        level *= Mathf::Lerp(1.0f, DistanceAttenuation(distance), spatialBlend_);
    }
    return level;
}

void AudioSource::OnEnable() {
    // Joining comes first because Get sets up the system from which Play then takes its voice id.
    AudioSystem::Get().Add(this);
    if (playOnAwake_ && clip_ && !playback_.playing) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = FindSystem()) {
        system->Remove(this);
    }
}

void AudioSource::Advance(float deltaTime, bool listenerPaused) {
    if (playback_.paused || (listenerPaused && !ignoreListenerPause_) || deltaTime <= 0.0f) {
        return;
    }
    float step = deltaTime;
    // Only what is left of the step after the delay moves the clip: a 0.010 s delay in a 0.016 s
    // step leaves 0.006 s, which is then scaled by pitch.
    if (playback_.playing && playback_.delay > 0.0f) {
        const float waited = std::min(playback_.delay, step);
        playback_.delay -= waited;
        step -= waited;
    }
    if (playback_.playing && playback_.delay <= 0.0f && clip_) {
        const float length = clip_->length();
        float t = playback_.time + step * pitch_;
        // Tested before the loop case, since fmod by a zero length gives NaN.
        if (length <= 0.0f) {
            playback_.playing = false;
            t = 0.0f;
        } else if (loop_) {
            t = std::fmod(t, length);
            // fmod keeps the sign, so negative pitch can land below zero: -0.5 in a 2 s clip
            // becomes 1.5.
            if (t < 0.0f) {
                t += length;
            }
        } else if (t >= length || t < 0.0f) {
            // Passing either end stops and rewinds the clip, so the next Play starts from 0.
            playback_.playing = false;
            t = 0.0f;
        }
        playback_.time = t;
    }
    for (OneShot& shot : playback_.oneShots) {
        // One-shots run forward even at negative pitch, or they would never reach their end. They
        // take the whole step, as the main clip's delay does not hold them.
        shot.time += deltaTime * std::fabs(pitch_);
    }
    std::erase_if(playback_.oneShots,
                  [](const OneShot& shot) { return shot.time >= shot.clip->length(); });
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
    // A muted or paused voice is still listed, at level 0, so a backend comparing lists does not
    // take it as ended.
    if (playback_.playing && playback_.delay <= 0.0f && clip_) {
        out.push_back({playback_.voiceId, clip_.get(), playback_.time, pitch_, AudibleVolume(),
                       panStereo_, loop_});
    }
    for (const OneShot& shot : playback_.oneShots) {
        out.push_back({shot.voiceId, shot.clip.get(), shot.time, pitch_,
                       AudibleVolume(shot.volumeScale), panStereo_, false});
    }
}

} // namespace engine
