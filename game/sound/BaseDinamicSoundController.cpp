/*
 * Sets one common volume on a list of sources when enabled, and again whenever the chosen sound
 * channel announces a value. OnEnable and OnDisable pair up around one subscription to Apply,
 * which does the work for both the first value and the later ones.
 */
#include "game/sound/BaseDinamicSoundController.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"

void BaseDinamicSoundController::OnEnable() {
    SoundManager& manager = SoundManager::instance();
    // The stored value, whatever the mutes; the next announcement corrects it.
    Apply(manager.GetSoundValue());
    subscribedToGameSound_ = IsInGameSound;
    (subscribedToGameSound_ ? manager.GameSoundChanged : manager.SoundChanged)
        .Add(this, &BaseDinamicSoundController::Apply);
    subscribed_ = true;
}

void BaseDinamicSoundController::OnDisable() {
    if (!subscribed_) {
        return;
    }
    SoundManager& manager = SoundManager::instance();
    (subscribedToGameSound_ ? manager.GameSoundChanged : manager.SoundChanged)
        .Remove(this, &BaseDinamicSoundController::Apply);
    subscribed_ = false;
}

void BaseDinamicSoundController::Apply(float value) {
    // With VolumeEffect 0.5, a value of 0.8 and music at 0.5, a music player's sources get 0.5 *
    // 0.8 * 0.5 = 0.2.
    float volume = VolumeEffect * value;
    if (IsMusicPlayer) {
        volume *= SoundManager::instance().GetMusicValue();
    }
    for (const auto& source : sources) {
        if (source) {
            source->SetVolume(volume);
        }
    }
}
