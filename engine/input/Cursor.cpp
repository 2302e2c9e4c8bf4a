/*
 * Passes the cursor's lock mode and visibility through to the current InputSystem, which holds
 * them; without one, writes are dropped and lockState gives None.
 */
#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"

namespace engine {

CursorLockMode Cursor::lockState() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? input->cursorLockState : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    if (InputSystem* input = InputSystem::Current()) {
        input->cursorLockState = mode;
    }
}

bool Cursor::visible() {
    const InputSystem* input = InputSystem::Current();
    // Visible is the answer without an input system too, hence the or.
    return input == nullptr || input->cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    if (InputSystem* input = InputSystem::Current()) {
        input->cursorVisible = visible;
    }
}

} // namespace engine
