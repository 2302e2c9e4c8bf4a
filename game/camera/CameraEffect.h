#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Camera;
}

namespace Game::Character::Effects {

// A short camera motion laid over the pose the camera mode produced this frame, with a
// length, a fade-in and a fade-out. Rotation effects take back their previous offset each
// frame before adding the new one; position effects add to the camera's position.
class CameraEffect : public engine::Component {
public:
    enum class FadeState { FadeIn = 0, Full = 1, FadeOut = 2 };

    // An effect set up on an object in the scene registers itself with the manager.
    void Start() override;

    virtual void Init();
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    // Starts from 0, also when already playing; the fades are clamped to [0, Length].
    void Play();
    void Stop();
    // Removes the effect from the manager.
    void Delete();
    // One frame: time, fade state, the end (or the loop's restart), then OnUpdate.
    void Step();

    [[nodiscard]] FadeState State() const { return fadeState; }
    [[nodiscard]] float Timeout() const { return timeout; }

    bool Loop = false;
    float Length = 1.0f;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;
    bool Playing = false;

protected:
    // Q rising from 0 in the fade-in, Q when full, falling to 0 in the fade-out.
    [[nodiscard]] float Faded(float quantity) const;
    // The weight k of a spring's distance d, whose displacement is d × k.
    [[nodiscard]] float SpringWeight(float distance) const;

    float timeout = 0.0f;
    float timeoutNormalized = 0.0f;
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::FadeIn;
    engine::Ptr<engine::Camera> velixCamera;
};

} // namespace Game::Character::Effects
