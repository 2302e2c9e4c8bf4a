/*
 * Shows or hides the launch button and, on showing it, hands this item's parameters to the
 * button's launcher.
 */
#include "game/store/GameItemSelfHomingRocket.h"

#include "engine/core/GameObject.h"
#include "game/combat/LaunchManager.h"

void GameItemSelfHomingRocket::Enable() {
    engine::GameObject* button = LaunchButton.get();
    if (button == nullptr) {
        return;
    }
    button->SetActive(true);
    // A button without a launcher is still shown.
    if (auto* launcher = button->GetComponent<LaunchManager>()) {
        launcher->parameters = parameters;
    }
}

void GameItemSelfHomingRocket::Disable() {
    if (engine::GameObject* button = LaunchButton.get()) {
        button->SetActive(false);
    }
}
