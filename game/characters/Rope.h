#pragma once

#include "engine/core/Component.h"

// The rope the body shoots. For now its state and switching it off; the line, its curve and
// the shots come with the rope visual.
class Rope : public engine::Component {
public:
    enum class State { disabled = 0, increasing = 1, straightening = 2, dragDecreasing = 3 };

    // Back to rest: the line is hidden.
    void Disable();

    State state = State::disabled;
};
