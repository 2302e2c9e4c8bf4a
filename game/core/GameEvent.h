#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"

#include <vector>

class GameEventListener;

// An event channel asset: code raises it, the scene's listeners pointing at it respond.
class GameEvent : public engine::Object {
public:
    using Object::Object;

    // Every registered listener, the last registered first.
    void Raise();
    // Appends the listener unless it is registered already.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

    std::vector<engine::Ptr<GameEventListener>> eventListeners;

private:
    [[nodiscard]] bool IsRegistered(const GameEventListener* listener) const;
};
