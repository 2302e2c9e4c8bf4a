#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
} // namespace engine

// The menu music and the loop of a timed quest, on one persistent object. A copy that comes
// with a later scene destroys itself.
class BackgroundMusic : public engine::Component {
public:
    [[nodiscard]] static BackgroundMusic* Instance() { return instance.get(); }

    void PlayTimeQuestClip();
    void StopTimeQuestClip();
    [[nodiscard]] engine::AudioSource* GetAudioSource() const;
    // Another menu track than the one the source holds.
    void PlayOther();

    void Awake() override;
    void FixedUpdate() override;

    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    std::shared_ptr<engine::AudioClip> TimeQuestClip;
    bool PlayBackgroundInGameScene = false;
    float MusicVolumeFactor = 0.5f;
    bool playClips = false;

private:
    [[nodiscard]] static bool MenuMusicWanted();
    void OnMusicChanged(float value);
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

    static engine::Ptr<BackgroundMusic> instance;

    engine::Ptr<engine::AudioSource> _thisAudio;
};
