#pragma once

#include "engine/core/Delegate.h"

#include <memory>

namespace engine {

// Progress of an asynchronous scene load: progress climbs
// to 0.9 while loading and stops there until activation is allowed; then the scene is
// activated, progress becomes 1 and `isDone` true.
class AsyncOperation {
public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int priority = 0;
    Delegate<void(AsyncOperation&)> completed;

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
