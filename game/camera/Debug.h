#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Game::Character::Utils {

// Null-safe object helpers of the camera and input code: an absent object does nothing, or
// gives false. (Not the platform's log.)
class Debug {
public:
    static void SetActive(engine::GameObject* obj, bool status);
    [[nodiscard]] static bool IsActive(const engine::GameObject* obj);
    // Every child's subtree first, then the object itself.
    static void SetActiveRecursively(engine::GameObject* obj, bool status);
    // Mesh and skinned mesh renderers of the object and its children.
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive);
    // Colliders of the object and its active children.
    static void EnableCollider(engine::GameObject* obj, bool status);
    // Mean of the mesh renderers' bounds centres; else the first skinned mesh renderer's;
    // else the object's position.
    [[nodiscard]] static engine::Vector3 GetCentroid(const engine::GameObject* obj);
    // Destroyed at the end of the frame.
    static void Destroy(engine::GameObject* obj, bool allowDestroyingAssets = false);
    // Logs "Assert! " + message when the condition is false.
    static void Assert(bool condition, std::string_view message);
    static void Log(std::string_view message);
    static void ClearLog() {}
};

} // namespace Game::Character::Utils
