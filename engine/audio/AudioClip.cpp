/*
 * Builds clips from a sample count or from a duration. FromLength turns seconds into samples and
 * hands over to Create, which checks the layout and fills the fields.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency, bool stream) {
    if (channels <= 0) {
        Log::Error("Number of channels in created clip must be greater than 0");
        return nullptr;
    }
    if (frequency <= 0) {
        Log::Error("Frequency in created clip must be greater than 0");
        return nullptr;
    }
    if (lengthSamples < 0) {
        Log::Error("Length of created clip must be larger than 0");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->stream_ = stream;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromLength(std::string name, float seconds, int channels,
                                                 int frequency) {
    // The negated comparison also refuses NaN, which compares false with everything.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::Error("Length of created clip must be larger than 0");
        return nullptr;
    }
    // Partial samples round up, after 1e-6 is taken off so that a smaller excess adds none: 0.5 s
    // at 44100 gives 22050, and zero seconds gives 0.
    const double samples = std::ceil(static_cast<double>(seconds) * frequency - 1e-6);
    return Create(std::move(name), static_cast<int>(samples), channels, frequency);
}

} // namespace engine
