#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class AudioSource;
}

// Keeps its object's audio source at the player's sound volume (game sound when
// IsInGameSound), times the music volume for a music player.
class BaseSoundController : public engine::Component {
public:
    void Awake() override;

    float VolumeEffect = 1.0f;
    bool IsInGameSound = false;
    bool IsMusicPlayer = false;

private:
    void OnVolumeChanged(float value);

    engine::Ptr<engine::AudioSource> source_;
};
