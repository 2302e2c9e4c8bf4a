/*
 * Sets the volume of its object's source once in Awake, then again at each announcement of the
 * chosen sound channel. Both places compute the same product, so a volume set on the source
 * beforehand is overwritten, not scaled.
 */
#include "game/sound/BaseSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"

void BaseSoundController::Awake() {
    source_ = GetComponent<engine::AudioSource>();
    // Without a source there is no subscription either.
    if (!source_) {
        return;
    }
    SoundManager& manager = SoundManager::instance();
    float volume = VolumeEffect * manager.GetSoundValue();
    if (IsMusicPlayer) {
        volume *= manager.GetMusicValue();
    }
    source_->SetVolume(volume);
    // Kept for the run: the channel skips this controller once it is destroyed.
    (IsInGameSound ? manager.GameSoundChanged : manager.SoundChanged)
        .Add(this, &BaseSoundController::OnVolumeChanged);
}

void BaseSoundController::OnVolumeChanged(float value) {
    // The subscription can outlast the source, so it is checked on each announcement.
    if (!source_) {
        return;
    }
    float volume = VolumeEffect * value;
    if (IsMusicPlayer) {
        volume *= SoundManager::instance().GetMusicValue();
    }
    source_->SetVolume(volume);
}
