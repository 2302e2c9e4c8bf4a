#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"

#include <type_traits>

namespace engine {

// Copies a template or a live object; the copy's name gets "(Clone)" appended.
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return World::Current().Instantiate(*original, parent, worldPositionStays);
}

inline GameObject* Instantiate(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(*original, position, rotation, parent);
}

namespace detail {
// The copy's component at the same place as the original on its object.
template <class T> T* CopiedComponent(const T* original, GameObject* copy) {
    const auto& sources = original->gameObject()->components();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].get() == original) {
            return dynamic_cast<T*>(copy->components()[i].get());
        }
    }
    return copy->GetComponent<T>();
}
} // namespace detail

// Copies the component's whole object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return detail::CopiedComponent(original, copy);
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return detail::CopiedComponent(original, copy);
}

} // namespace engine
