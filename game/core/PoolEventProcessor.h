#pragma once

#include "engine/core/Delegate.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

// The one-shot callbacks that run just before a pooled object returns to its pool.
class PoolEventProcessor {
public:
    // One callback, told the object that is about to return. Identified by its target and
    // method, so the same pair is registered once per use.
    using PoolEvent = engine::Delegate<void(engine::GameObject*)>;

    template <class T>
    void AddBeforeReturnToPoolEvent(engine::GameObject* object, T* target,
                                    void (T::*method)(engine::GameObject*)) {
        auto& list = beforeReturnToPoolEvent[KeyOf(object)];
        for (const PoolEvent& existing : list) {
            if (existing.Contains(target, method)) {
                return;
            }
        }
        PoolEvent poolEvent;
        poolEvent.Add(target, method);
        list.push_back(std::move(poolEvent));
    }
    // A lambda has no identity to compare, so each one is kept.
    void AddBeforeReturnToPoolEvent(engine::GameObject* object,
                                    std::function<void(engine::GameObject*)> callback);

    // Runs the object's callbacks, the last registered first, each guarded; then drops them.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject* object);

    // Keyed by instance id: an address can be reused by a later object.
    std::unordered_map<int, std::vector<PoolEvent>> beforeReturnToPoolEvent;

private:
    [[nodiscard]] static int KeyOf(const engine::GameObject* object);
};
