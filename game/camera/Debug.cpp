/*
 * Switches objects, renderers and colliders on or off, finds an object's centre, and forwards
 * messages to the engine log. The functions keep no state, and those taking an object test it for
 * null first, so callers can pass an optional object directly.
 */
#include "game/camera/Debug.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Game::Character::Utils {

void Debug::SetActive(engine::GameObject* obj, bool status) {
    if (obj != nullptr) {
        obj->SetActive(status);
    }
}

bool Debug::IsActive(const engine::GameObject* obj) {
    // Tests the object's own flag only: an active object under an inactive parent still gives
    // true.
    return obj != nullptr && obj->activeSelf();
}

void Debug::SetActiveRecursively(engine::GameObject* obj, bool status) {
    if (obj == nullptr) {
        return;
    }
    engine::Transform* transform = obj->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        // Sets each descendant's own flag, so a child that was switched off separately is switched
        // on too when status is true.
        SetActiveRecursively(transform->GetChild(i)->gameObject(), status);
    }
    obj->SetActive(status);
}

void Debug::SetVisible(engine::GameObject* obj, bool status, bool includeInactive) {
    if (obj == nullptr) {
        return;
    }
    // Only the renderers are switched, so the objects stay active and their other components keep
    // their state.
    for (auto* renderer : obj->GetComponentsInChildren<engine::MeshRenderer>(includeInactive)) {
        renderer->SetEnabled(status);
    }
    for (auto* renderer :
         obj->GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeInactive)) {
        renderer->SetEnabled(status);
    }
}

void Debug::EnableCollider(engine::GameObject* obj, bool status) {
    if (obj == nullptr) {
        return;
    }
    for (auto* collider : obj->GetComponentsInChildren<engine::Collider>()) {
        collider->SetEnabled(status);
    }
}

engine::Vector3 Debug::GetCentroid(const engine::GameObject* obj) {
    if (obj == nullptr) {
        return engine::Vector3::zero;
    }
    const auto renderers = obj->GetComponentsInChildren<engine::MeshRenderer>();
    // The test also keeps the division below from meeting a zero count. The mean is unweighted:
    // centres at x 0 and x 4 give x 2, whatever the sizes of the meshes.
    if (!renderers.empty()) {
        engine::Vector3 sum;
        for (const auto* renderer : renderers) {
            sum += renderer->bounds().center;
        }
        return sum / static_cast<float>(renderers.size());
    }
    if (const auto* skinned = obj->GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
        return skinned->bounds().center;
    }
    return obj->transform()->position();
}

void Debug::Destroy(engine::GameObject* obj, bool allowDestroyingAssets) {
    (void)allowDestroyingAssets;
    if (obj != nullptr) {
        engine::Object::Destroy(obj);
    }
}

void Debug::Assert(bool condition, std::string_view message) {
    // A failed condition is only logged; execution continues, so callers must still handle the bad
    // case.
    if (!condition) {
        engine::Log::Error("Assert! " + std::string(message));
    }
}

void Debug::Log(std::string_view message) {
    engine::Log::Info(message);
}

} // namespace Game::Character::Utils
