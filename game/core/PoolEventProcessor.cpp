/*
 * Keeps a list of callbacks per instance id and runs it when the object goes back to its pool.
 * Registering appends; invoking empties the list but keeps the map entry, so the object's next use
 * starts with no callbacks.
 */
#include "game/core/PoolEventProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

int PoolEventProcessor::KeyOf(const engine::GameObject* object) {
    return object->GetInstanceID();
}

void PoolEventProcessor::AddBeforeReturnToPoolEvent(
    engine::GameObject* object, std::function<void(engine::GameObject*)> callback) {
    if (!callback) {
        return;
    }
    PoolEvent poolEvent;
    poolEvent.Add(std::move(callback));
    beforeReturnToPoolEvent[KeyOf(object)].push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject* object) {
    auto it = beforeReturnToPoolEvent.find(KeyOf(object));
    if (it == beforeReturnToPoolEvent.end()) {
        return;
    }
    // Run from a moved-out list: a callback may register others, which must neither move the
    // list under the running one nor survive into the object's next use.
    std::vector<PoolEvent> callbacks = std::move(it->second);
    it->second.clear();
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        // Counts down from the end: with three callbacks, i = 0, 1, 2 picks indexes 2, 1, 0.
        PoolEvent& callback = callbacks[callbacks.size() - 1 - i];
        if (callback.empty()) {
            continue;
        }
        // Guarded one by one, so a throwing callback is logged and the others still run.
        try {
            callback.Invoke(object);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + "\n" +
                               "at PoolEventProcessor.InvokeBeforeReturnToPoolEvents(" +
                               object->name() + ")");
        } catch (...) {
            engine::Log::Error("Unknown exception\nat PoolEventProcessor."
                               "InvokeBeforeReturnToPoolEvents(" +
                               object->name() + ")");
        }
    }
    // Looked up afresh, because a callback that registers for another object can make the map
    // rehash, which invalidates the earlier iterator.
    auto again = beforeReturnToPoolEvent.find(KeyOf(object));
    if (again != beforeReturnToPoolEvent.end()) {
        again->second.clear();
    }
}
