/*
 * Connects the player's radio switch event to the radio's on and off methods. The off path is
 * guarded by isPlay: while that is false, DisableRadio touches neither the panel nor the source.
 */
#include "game/sound/RadioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInteractionsManager.h"

engine::Ptr<RadioManager> RadioManager::instance;

void RadioManager::Awake() {
    instance = this;
}

void RadioManager::Start() {
    // If no interactions manager exists at this point, the radio does not hear the switch, as
    // Start does not try again.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        interactions->RadioSwitchEvent.Add(this, &RadioManager::OnRadioSwitch);
    }
}

void RadioManager::OnRadioSwitch(bool on) {
    if (on) {
        EnableRadio();
    } else {
        DisableRadio();
    }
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
