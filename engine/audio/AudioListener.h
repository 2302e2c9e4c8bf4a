#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera. Volume and pause are global to the world.
class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) = default;

    // Master volume, 0..1.
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);
    // Pauses every source that does not ignore the listener's pause.
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);

    // The first enabled listener of the world, or null.
    [[nodiscard]] static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
