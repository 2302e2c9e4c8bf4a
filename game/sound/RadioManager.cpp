#include "game/sound/RadioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::Ptr<RadioManager> RadioManager::instance;

void RadioManager::Awake() {
    instance = this;
}

void RadioManager::EnableRadio() {}

void RadioManager::DisableRadio() {
    if (!isPlay) {
        return;
    }
    if (RadioPanel) {
        RadioPanel->SetActive(false);
    }
    isPlay = false;
    if (audioSource && audioSource->isPlaying()) {
        audioSource->Stop();
    }
}
