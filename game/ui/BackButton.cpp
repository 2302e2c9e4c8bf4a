/*
 * Turns an Escape press into a click on the object's button, unless the flag shared by all back
 * buttons in the current world is off.
 */
#include "game/ui/BackButton.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {
struct BackButtonState {
    bool active = true;
};
} // namespace

bool BackButton::BackButtonsActive() {
    return engine::World::Current().Service<BackButtonState>().active;
}

void BackButton::ChangeBackButtonsStatus(bool active) {
    engine::World::Current().Service<BackButtonState>().active = active;
}

void BackButton::Awake() {
    _button = GetComponent<engine::ui::Button>();
}

void BackButton::Update() {
    // GetKeyDown reports only the frame of the press, so holding the key clicks once.
    if (BackButtonsActive() && _button && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        _button->onClick.Invoke();
    }
}
