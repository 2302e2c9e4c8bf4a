/*
 * Looks for the button on its own object while none is set, then forwards presses.
 */
#include "game/input/InputButton.h"

#include "engine/ui/Button.h"
#include "game/input/Controls.h"

void InputButton::Update() {
    if (!button) {
        button = GetComponent<engine::ui::Button>();
    }
    if (button && Controls::GetButtonDown(InputButtonName)) {
        button->onClick.Invoke();
    }
}
