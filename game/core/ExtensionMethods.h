#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"

namespace engine {
class Transform;
}

// Small helpers over engine objects.
class ExtensionMethods {
public:
    // The object's component of type T, or null when the object is missing or has none.
    template <class T> [[nodiscard]] static T* MyGetComponent(const engine::GameObject* object) {
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // Removes every child. While the game runs each child is detached first, so the loop
    // goes on while the destruction waits for the end of the frame.
    static void DestroyChildrens(engine::Transform* transform);

    // True when bit (layer mod 32) of the mask is set.
    [[nodiscard]] static bool LayerInMask(engine::LayerMask mask, int layer);
};
