/*
 * Passes visibility, activity, collider and destroy requests straight on to Debug with the
 * arguments unchanged, so a change of behaviour there reaches callers of both classes. The class
 * has no fields and its methods are static, so no instance is needed.
 */
#pragma once

#include "game/camera/Debug.h"

namespace Game::Character::Utils {

// The object helpers of Debug under another name, and the mouse cursor.
class Compatibility {
public:
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive) {
        Debug::SetVisible(obj, status, includeInactive);
    }
    [[nodiscard]] static bool IsActive(const engine::GameObject* obj) {
        return Debug::IsActive(obj);
    }
    static void SetActive(engine::GameObject* obj, bool status) { Debug::SetActive(obj, status); }
    static void SetActiveRecursively(engine::GameObject* obj, bool status) {
        Debug::SetActiveRecursively(obj, status);
    }
    static void EnableCollider(engine::GameObject* obj, bool status) {
        Debug::EnableCollider(obj, status);
    }
    // With one argument, false is handed to Debug::Destroy; a caller that means to allow
    // destroying assets has to say so explicitly.
    static void Destroy(engine::GameObject* obj, bool allowDestroyingAssets = false) {
        Debug::Destroy(obj, allowDestroyingAssets);
    }
    static void SetCursorVisible(bool status);
    static void LockCursor(bool status) { (void)status; }
    [[nodiscard]] static bool IsCursorLocked();
};

} // namespace Game::Character::Utils
