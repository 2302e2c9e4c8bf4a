#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class AudioSource;
}

// Keeps a set of audio sources at the player's sound volume while enabled.
class BaseDinamicSoundController : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    float VolumeEffect = 1.0f;
    bool IsInGameSound = false;
    bool IsMusicPlayer = false;
    std::vector<engine::Ptr<engine::AudioSource>> sources;

private:
    void Apply(float value);

    // The channel subscribed to on enable, so disabling leaves the same one.
    bool subscribedToGameSound_ = false;
    bool subscribed_ = false;
};
