#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset. Headless there are no samples to decode, only what playback needs to know:
// how long the clip lasts and its layout. Clips are shared through std::shared_ptr.
class AudioClip : public Object {
public:
    AudioClip() = default;

    // lengthSamples per channel at `frequency` samples a second. Bad layouts (no channels,
    // no frequency, negative length) are refused with an error and give null.
    [[nodiscard]] static std::shared_ptr<AudioClip>
    Create(std::string name, int lengthSamples, int channels, int frequency, bool stream = false);
    // A clip lasting `seconds`, for content that knows durations rather than sample counts.
    [[nodiscard]] static std::shared_ptr<AudioClip>
    FromLength(std::string name, float seconds, int channels = 1, int frequency = 44100);

    [[nodiscard]] float length() const {
        return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_)
                              : 0.0f;
    }
    [[nodiscard]] int samples() const { return samples_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] bool isStreaming() const { return stream_; }
    [[nodiscard]] AudioDataLoadState loadState() const { return AudioDataLoadState::Loaded; }
    [[nodiscard]] bool preloadAudioData() const { return true; }
    bool LoadAudioData() { return true; }
    bool UnloadAudioData() { return true; }

private:
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    bool stream_ = false;
};

} // namespace engine
