#include "game/core/GameEvent.h"

#include "game/core/GameEventListener.h"

#include <algorithm>

void GameEvent::Raise() {
    // Walk the list as it was when the raise began: a listener that unregisters itself or
    // another one moves no one else, and one unregistered before its turn is not called.
    const auto listeners = eventListeners;
    for (std::size_t i = listeners.size(); i-- > 0;) {
        GameEventListener* listener = listeners[i].get();
        if (listener != nullptr && IsRegistered(listener)) {
            listener->OnEventRaised();
        }
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (listener != nullptr && !IsRegistered(listener)) {
        eventListeners.emplace_back(listener);
    }
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find_if(eventListeners.begin(), eventListeners.end(),
                           [listener](const auto& entry) { return entry.get() == listener; });
    if (it != eventListeners.end()) {
        eventListeners.erase(it);
    }
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const {
    return std::any_of(eventListeners.begin(), eventListeners.end(),
                       [listener](const auto& entry) { return entry.get() == listener; });
}
