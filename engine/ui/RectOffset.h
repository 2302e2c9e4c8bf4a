#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Insets on the four sides of a rectangle (padding, margins, borders).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    // A GUI rectangle (y down) grown or shrunk by the offsets.
    [[nodiscard]] Rect Add(const Rect& rect) const {
        return {rect.x - static_cast<float>(left), rect.y - static_cast<float>(top),
                rect.width + static_cast<float>(horizontal()),
                rect.height + static_cast<float>(vertical())};
    }
    [[nodiscard]] Rect Remove(const Rect& rect) const {
        return {rect.x + static_cast<float>(left), rect.y + static_cast<float>(top),
                rect.width - static_cast<float>(horizontal()),
                rect.height - static_cast<float>(vertical())};
    }
};

} // namespace engine
