#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace Game::Character::Input {

enum class TouchStatus { Invalid = 0, Start = 1, Stationary = 2, Moving = 3, End = 4 };

// One tracked finger of the camera kit's touch layer.
struct SimTouch {
    int FingerId = 0;
    engine::Vector2 Position;
    engine::Vector2 StartPosition;
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0.0f;
    // Movement since the last update that counted as moving.
    engine::Vector2 DeltaPosition;
    float PressTime = 0.0f;
    float MoveThreshold = 0.5f;
    engine::Vector2 lastPosition;

    // Follows the engine touch of this finger id for one frame.
    void ScanInput();
};

// The fingers the touch controls share, by finger id 0, 1, ...
class TouchProcessor {
public:
    explicit TouchProcessor(int fingers);

    void ScanInput();
    // Touches whose status is not Invalid.
    [[nodiscard]] int GetActiveTouchCount() const;
    [[nodiscard]] SimTouch& GetTouch(int index) {
        return touches.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] const SimTouch& GetTouch(int index) const {
        return touches.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] std::vector<SimTouch>& GetTouches() { return touches; }
    [[nodiscard]] int GetTouchCount() const { return static_cast<int>(touches.size()); }

private:
    std::vector<SimTouch> touches;
};

} // namespace Game::Character::Input
