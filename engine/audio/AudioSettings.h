#pragma once

#include <memory>

namespace engine {

class AudioBackend;

// What clock playback follows. Game time stops with the time scale (a paused game holds its
// sounds where they are); real time keeps playing through a pause.
enum class AudioTimeMode { GameTime, RealTime };

// Audio configuration of the current world.
class AudioSettings {
public:
    [[nodiscard]] static AudioTimeMode timeMode();
    static void SetTimeMode(AudioTimeMode mode);
    // The playback clock in seconds: advances with the clock of timeMode(), so it holds in a
    // paused game. AudioSource::PlayScheduled takes times on it.
    [[nodiscard]] static double dspTime();
    [[nodiscard]] static int outputSampleRate() { return 48000; }
    // The device the mixed voices go to; the silent backend unless one is installed.
    [[nodiscard]] static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

} // namespace engine
