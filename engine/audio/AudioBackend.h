#pragma once

#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

// One sound being heard this frame: a source's clip or one of its one-shots.
struct AudioVoice {
    std::uint64_t id = 0; // stable while the voice plays
    const AudioClip* clip = nullptr;
    float time = 0.0f; // seconds into the clip
    float pitch = 1.0f;
    float level = 0.0f; // audible level at the listener, 0..1
    float pan = 0.0f;   // -1 left .. 1 right
    bool loop = false;
};

// Where mixed playback goes. The engine keeps the playback state itself and hands the
// device the list of voices once a frame; a device backend diffs it against the last list.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Update(std::span<const AudioVoice> voices) = 0;
};

// The headless device: hears nothing, remembers how much it was asked to play.
class SilentAudioBackend final : public AudioBackend {
public:
    void Update(std::span<const AudioVoice> voices) override {
        lastVoiceCount_ = static_cast<int>(voices.size());
        ++updates_;
    }
    [[nodiscard]] int lastVoiceCount() const { return lastVoiceCount_; }
    [[nodiscard]] int updates() const { return updates_; }

private:
    int lastVoiceCount_ = 0;
    int updates_ = 0;
};

} // namespace engine
