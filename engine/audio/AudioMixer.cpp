/*
 * Implements a tree of volume groups. The mixer owns the groups in a flat list, each linked to its
 * parent by a plain pointer, and gain is worked out by walking those links upwards at each
 * request. An exposed parameter is a name bound to a group, so SetFloat and SetVolumeDecibels
 * change the same value.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
    : Object(std::move(name)), mixer_(mixer), parent_(parent) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name() : name();
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // The engine's mixer range; NaN would poison every source routed here.
    volumeDecibels_ = std::isnan(decibels) ? 0.0f : std::clamp(decibels, -80.0f, 20.0f);
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent_) {
        // The floor cuts to exact zero, where the formula below would still leave 0.0001.
        if (group->volumeDecibels_ <= AudioMixer::SilentDecibels) {
            return 0.0f;
        }
        // Decibels add along the chain, so gains multiply: -20 dB under a -20 dB parent gives 0.1
        // * 0.1 = 0.01.
        gain *= std::pow(10.0f, group->volumeDecibels_ / 20.0f);
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    // master() returns the front of the list, so this group must be added first and stay there.
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", this, nullptr));
}

AudioMixerGroup* AudioMixer::CreateGroup(std::string name, AudioMixerGroup* parent) {
    // A parent from another mixer is replaced too, since the child's plain pointer could outlive
    // that mixer.
    if (parent == nullptr || parent->audioMixer() != this) {
        parent = master();
    }
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), this, parent));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_) {
        if (group->path().find(subPath) != std::string::npos) {
            found.push_back(group.get());
        }
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string name, AudioMixerGroup* group) {
    if (group == nullptr || group->audioMixer() != this) {
        return;
    }
    // The volume at this moment is what ClearFloat restores. Exposing a name again rebinds it and
    // records a new value.
    exposed_[std::move(name)] = Exposed{group, group->volumeDecibels()};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) {
        return false;
    }
    it->second.group->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) {
        return false;
    }
    value = it->second.group->volumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = exposed_.find(name);
    if (it == exposed_.end()) {
        return false;
    }
    it->second.group->SetVolumeDecibels(it->second.initial);
    return true;
}

} // namespace engine
