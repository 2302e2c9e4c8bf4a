/*
 * Hides or shows the cursor at once and records the choice in the registered instance, whose
 * Update applies it again on each call.
 */
#include "game/camera/CursorLocking.h"

#include "engine/input/Cursor.h"
#include "game/camera/Compatibility.h"

namespace Game::Character::Utils {

engine::Ptr<CursorLocking> CursorLocking::instance;

void CursorLocking::Lock() {
    engine::Cursor::SetVisible(false);
    // Without an instance the visibility still changes, but no flag keeps it.
    if (instance) {
        instance->LockCursor = true;
    }
}

void CursorLocking::Unlock() {
    engine::Cursor::SetVisible(true);
    if (instance) {
        instance->LockCursor = false;
    }
}

void CursorLocking::Awake() {
    instance = this;
}

void CursorLocking::Update() {
    if (LockCursor) {
        Lock();
    } else {
        Unlock();
    }
}

// Leaves LockCursor alone, so the next CursorLocking::Update replaces this visibility.
void Compatibility::SetCursorVisible(bool status) {
    engine::Cursor::SetVisible(status);
}

// Reads the engine's lock state, not the LockCursor flag.
bool Compatibility::IsCursorLocked() {
    return engine::Cursor::lockState() == engine::CursorLockMode::Locked;
}

} // namespace Game::Character::Utils
