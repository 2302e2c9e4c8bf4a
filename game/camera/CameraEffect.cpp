/*
 * Runs the clock and the fades of a camera effect and calls the hooks that derived effects
 * override. Play resets the clock and each Step advances it, chooses the fade state, handles the
 * end of the effect and calls OnUpdate last. Derived effects scale their motion with the fade
 * values Step leaves behind.
 */
#include "game/camera/CameraEffect.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Interpolation.h"

namespace Game::Character::Effects {

using Utils::Interpolation;

void CameraEffect::Start() {
    // A camera already set means Init has run, so registration and Init are both skipped.
    if (!velixCamera) {
        if (EffectManager* manager = EffectManager::Instance()) {
            manager->Register(this);
        }
        Init();
    }
}

void CameraEffect::Init() {
    Playing = false;
    if (CameraManager* manager = CameraManager::Instance()) {
        velixCamera = manager->VelixCamera;
    }
}

void CameraEffect::Play() {
    timeout = 0.0f;
    Playing = true;
    // Clamping keeps Length - FadeOut from going negative in Step. The public fields themselves
    // are overwritten: with Length 1, a FadeIn of 3 becomes 1.
    FadeIn = engine::Mathf::Clamp(FadeIn, 0.0f, Length);
    FadeOut = engine::Mathf::Clamp(FadeOut, 0.0f, Length);
    OnPlay();
}

void CameraEffect::Stop() {
    Playing = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) {
        manager->Delete(this);
    }
}

void CameraEffect::Step() {
    timeout += engine::Time::deltaTime();
    // A Length of zero counts as finished instead of being divided by.
    timeoutNormalized = Length > 0.0f ? engine::Mathf::Clamp01(timeout / Length) : 1.0f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    // Checked after the fade-in, so the fade-out wins where the two overlap. With Length 1 and
    // FadeOut 0.5, a timeout of 0.75 gives 0.5.
    if (FadeOut > 0.0f) {
        // From the fade-out's first instant on, so that equal fades filling the length
        // never show Full at their meeting point.
        if (timeout >= Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }
    // OnUpdate still follows in the step that ends or restarts the effect, after OnStop or OnPlay.
    if (timeout > Length) {
        if (Loop) {
            Play();
        } else {
            Playing = false;
            OnStop();
        }
    }
    OnUpdate();
}

float CameraEffect::Faded(float quantity) const {
    switch (fadeState) {
    case FadeState::FadeIn:
        return Interpolation::LerpS3(0.0f, quantity, 1.0f - fadeInNormalized);
    case FadeState::FadeOut:
        return Interpolation::LerpS2(quantity, 0.0f, fadeOutNormalized);
    default:
        return quantity;
    }
}

float CameraEffect::SpringWeight(float distance) const {
    switch (fadeState) {
    case FadeState::FadeIn:
        return Interpolation::LerpS3(0.0f, distance, 1.0f - fadeInNormalized);
    case FadeState::FadeOut:
        return Interpolation::LerpS2(distance, 0.0f, fadeOutNormalized);
    default:
        return 1.0f;
    }
}

} // namespace Game::Character::Effects
