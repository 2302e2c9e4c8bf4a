#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// The silent device, telling which clips start and stop being heard.
class VerboseAudioBackend final : public engine::AudioBackend {
public:
    explicit VerboseAudioBackend(std::FILE* out) : out_(out) {}

    void Update(std::span<const engine::AudioVoice> voices) override;

private:
    engine::SilentAudioBackend silent_;
    std::map<std::uint64_t, std::string> heard_; // voice id -> clip name
    std::FILE* out_;
};
