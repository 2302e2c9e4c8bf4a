#pragma once

#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// A bus of a mixer: sources routed to it are scaled by its volume and its parents'.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent);

    [[nodiscard]] AudioMixer* audioMixer() const { return mixer_; }
    [[nodiscard]] AudioMixerGroup* parent() const { return parent_; }
    // The path from the master group, "Master/Sound/Effects".
    [[nodiscard]] std::string path() const;

    [[nodiscard]] float volumeDecibels() const { return volumeDecibels_; }
    void SetVolumeDecibels(float decibels);
    // Linear gain of this group and all its parents; -80 dB counts as silence.
    [[nodiscard]] float EffectiveVolume() const;

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volumeDecibels_ = 0.0f;
};

// A mixer asset: a tree of groups under "Master" and the volume parameters it exposes by
// name. Groups live as long as their mixer; share the mixer through std::shared_ptr.
class AudioMixer : public Object {
public:
    static constexpr float SilentDecibels = -80.0f;

    explicit AudioMixer(std::string name = "AudioMixer");
    AudioMixer(const AudioMixer&) = delete;

    [[nodiscard]] AudioMixerGroup* master() const { return groups_.front().get(); }
    // A new group under parent (the master group when null).
    AudioMixerGroup* CreateGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains subPath ("Master/Music", "Music"); all for an empty path.
    [[nodiscard]] std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Makes the group's volume settable under `name` by SetFloat / GetFloat.
    void ExposeVolume(std::string name, AudioMixerGroup* group);
    // False when nothing is exposed under that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value before the first SetFloat.
    bool ClearFloat(std::string_view name);

private:
    struct Exposed {
        AudioMixerGroup* group;
        float initial;
    };

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Exposed, std::less<>> exposed_;
};

} // namespace engine
