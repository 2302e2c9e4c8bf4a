#pragma once

#include "engine/core/Ptr.h"

#include <algorithm>
#include <vector>

namespace engine {

// Registries of live objects kept by engine modules (animators, renderers, canvases...).

// Appends the item unless it is listed already.
template <class T> void AddUnique(std::vector<Ptr<T>>& list, T* item) {
    for (const auto& entry : list) {
        if (entry.get() == item) {
            return;
        }
    }
    list.emplace_back(item);
}

// Removes the item, and every entry whose object has been destroyed.
template <class T> void RemoveItem(std::vector<Ptr<T>>& list, const T* item) {
    std::erase_if(list, [item](const Ptr<T>& entry) {
        return entry.get() == nullptr || entry.get() == item;
    });
}

} // namespace engine
