#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/core/TypeOfSound.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// Plays short clips at world positions through pooled emitters, by kind, by name or as given,
// at a volume that follows the game-sound channel.
class PointSoundManager : public engine::Component {
public:
    struct AudioClipConfig {
        std::string name;
        engine::Ptr<engine::GameObject> specificPointSound; // emitter instead of pointSound
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.0f;
        TypeOfSound type = TypeOfSound::None;
    };

    // Logs "PointSoundManager is no initialized" and returns null when none is set.
    [[nodiscard]] static PointSoundManager* Instance();

    // A random clip of the kind, with its emitter, at currentVolume x its volume.
    void PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type);
    // The last config of that name.
    void PlaySoundAtPoint(const engine::Vector3& position, const std::string& soundName);
    void PlaySoundAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip,
                          float soundVolume);
    // With the given emitter, or the default one when none is given.
    void PlayCustomClipAtPoint(const engine::Vector3& position,
                               std::shared_ptr<engine::AudioClip> clip,
                               engine::GameObject* emitter = nullptr);
    void Play3DSoundOnPoint(const engine::Vector3& position,
                            std::shared_ptr<engine::AudioClip> clip);
    // The common step: an emitter from the pool plays the clip once and goes back to the
    // pool after the clip's length in game time.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position,
                   float volume, engine::GameObject* emitter);

    void Awake() override;

    engine::Ptr<engine::GameObject> pointSound;
    engine::Ptr<engine::GameObject> SamplePointSound3D;
    float Volume = 1.0f;
    std::vector<AudioClipConfig> AudioClips;
    float currentVolume = 1.0f;

private:
    void OnGameSoundChanged(float value);

    static engine::Ptr<PointSoundManager> instance;
};
