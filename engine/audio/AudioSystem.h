#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Ptr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class World;

// The audio state of one world (World::Service): enabled sources and listeners, the
// listener's volume and pause, the backend. Advances playback at the start of each frame,
// so that a source started in a frame's Update reads time == elapsed game time in the next.
class AudioSystem {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current world's; installs the frame step on first use.
    [[nodiscard]] static AudioSystem& Get();

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);
    [[nodiscard]] AudioListener* activeListener() const;

    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    AudioTimeMode timeMode = AudioTimeMode::GameTime;
    // Seconds of playback clock so far: the sum of the steps, so it follows timeMode and holds
    // while a paused game holds its sounds. Double, to stay exact over a long session.
    double dspTime = 0.0;
    std::unique_ptr<AudioBackend> backend;

    [[nodiscard]] std::uint64_t NextVoiceId() { return nextVoiceId_++; }
    // One frame of playback; normally run by the frame loop.
    void Step(float deltaTime);

private:
    void Install(World& world);

    std::vector<Ptr<AudioSource>> sources_;
    std::vector<Ptr<AudioSource>> snapshot_; // sources_ as the step began
    std::vector<Ptr<AudioListener>> listeners_;
    std::vector<AudioVoice> voices_;
    std::uint64_t nextVoiceId_ = 1;
    bool installed_ = false;
};

} // namespace engine
