/*
 * Drives a world's audio once a frame and holds the state behind the static calls of AudioSettings
 * and AudioListener. Sources and listeners join on enable and leave on disable, and their handles
 * are tested before use. Get installs a frame-start callback on first use; it calls Step, which
 * moves the clock, advances the sources, gathers their voices and passes the list to the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Before the frame's Update, after input.
constexpr int kAudioOrder = 100;
} // namespace

AudioSystem::AudioSystem() : backend(std::make_unique<SilentAudioBackend>()) {}

AudioSystem& AudioSystem::Get() {
    World& world = World::Current();
    AudioSystem& system = world.Service<AudioSystem>();
    // The flag keeps the callback from being added twice, which would advance playback two steps a
    // frame.
    if (!system.installed_) {
        system.Install(world);
    }
    return system;
}

void AudioSystem::Install(World& world) {
    installed_ = true;
    world.AddSystem(FramePhase::FrameStart, kAudioOrder, [this] {
        const float dt =
            timeMode == AudioTimeMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
        Step(dt);
    });
}

void AudioSystem::Add(AudioSource* source) {
    for (const auto& s : sources_) {
        if (s.get() == source) {
            return;
        }
    }
    sources_.emplace_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_, [source](const Ptr<AudioSource>& s) {
        // Also sweeps out handles that have become null.
        return s.get() == nullptr || s.get() == source;
    });
}

void AudioSystem::Add(AudioListener* listener) {
    for (const auto& l : listeners_) {
        if (l.get() == listener) {
            return;
        }
    }
    listeners_.emplace_back(listener);
}

void AudioSystem::Remove(AudioListener* listener) {
    std::erase_if(listeners_, [listener](const Ptr<AudioListener>& l) {
        return l.get() == nullptr || l.get() == listener;
    });
}

AudioListener* AudioSystem::activeListener() const {
    // The list is in order of enabling, so the earliest listener wins while it stays active; one
    // that is disabled and enabled again goes to the back.
    for (const auto& l : listeners_) {
        if (l && l->isActiveAndEnabled()) {
            return l.get();
        }
    }
    return nullptr;
}

void AudioSystem::Step(float deltaTime) {
    // A zero step holds the clock, but the rest still runs, so the backend hears of sources
    // started or stopped while the game is paused.
    if (deltaTime > 0.0f) {
        dspTime += deltaTime;
    }
    voices_.clear();
    // A loop over a snapshot: a source may stop or destroy others when advanced. The
    // snapshot's buffer is kept from frame to frame.
    std::vector<Ptr<AudioSource>>& sources = snapshot_;
    sources.assign(sources_.begin(), sources_.end());
    for (const auto& source : sources) {
        if (source) {
            source->Advance(deltaTime, listenerPaused);
        }
    }
    sources.clear();
    // A second pass over the live list, once the sources have advanced, so one that was stopped or
    // removed during the first pass is not reported as playing.
    for (const auto& source : sources_) {
        if (source) {
            source->CollectVoices(voices_);
        }
    }
    if (backend) {
        backend->Update(voices_);
    }
}

// ---- AudioSettings ----

AudioTimeMode AudioSettings::timeMode() {
    return AudioSystem::Get().timeMode;
}

void AudioSettings::SetTimeMode(AudioTimeMode mode) {
    AudioSystem::Get().timeMode = mode;
}

double AudioSettings::dspTime() {
    return AudioSystem::Get().dspTime;
}

AudioBackend& AudioSettings::backend() {
    AudioSystem& system = AudioSystem::Get();
    // The returned reference needs an object, so an empty backend is filled with the silent one.
    if (!system.backend) {
        system.backend = std::make_unique<SilentAudioBackend>();
    }
    return *system.backend;
}

void AudioSettings::SetBackend(std::unique_ptr<AudioBackend> backend) {
    AudioSystem::Get().backend =
        backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// ---- AudioListener ----

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return AudioSystem::Get().listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().listenerPaused = paused;
}

AudioListener* AudioListener::active() {
    return AudioSystem::Get().activeListener();
}

void AudioListener::OnEnable() {
    AudioSystem::Get().Add(this);
}

void AudioListener::OnDisable() {
    // Avoids Get, which needs a current world and would install the system just to leave it.
    if (World* world = World::TryCurrent()) {
        if (AudioSystem* system = world->FindService<AudioSystem>()) {
            system->Remove(this);
        }
    }
}

} // namespace engine
