#include "game/ui/MenuPanelManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace {
const int OpenHash = engine::Animator::StringToHash("Open");
}

void MenuPanelManager::Awake() {
    if (FirstOpen && !currentPanelAnimator) {
        OpenPanel(FirstOpen.get());
    }
}

void MenuPanelManager::OpenPanel(engine::Animator* panelAnimator) {
    if (panelAnimator == nullptr || panelAnimator == currentPanelAnimator.get()) {
        return;
    }
    if (engine::Animator* current = currentPanelAnimator.get()) {
        if (current->isInitialized()) {
            current->SetBool(OpenHash, false);
        }
        current->gameObject()->SetActive(false);
    }
    panelAnimator->gameObject()->SetActive(true);
    if (panelAnimator->isInitialized()) {
        panelAnimator->SetBool(OpenHash, true);
    }
    currentPanelAnimator = panelAnimator;
    auto* sound = GetComponent<engine::AudioSource>();
    if (sound != nullptr && sound->isActiveAndEnabled()) {
        sound->Play();
    }
}
