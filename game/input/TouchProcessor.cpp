/*
 * Keeps a status record for each finger id and advances it from the engine's touches. ScanInput is
 * meant to run once per frame, since every call adds a frame's time to PressTime and moves a
 * lifted finger one step from End to Invalid.
 */
#include "game/input/TouchProcessor.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Game::Character::Input {

void SimTouch::ScanInput() {
    const engine::Touch* found = nullptr;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId == FingerId) {
            found = &touch;
            break;
        }
    }
    // A finger that vanishes without an Ended phase still reports End for one scan before it
    // becomes Invalid. Its last Position stays readable meanwhile.
    if (found == nullptr) {
        if (Status == TouchStatus::End) {
            Status = TouchStatus::Invalid;
        } else if (Status != TouchStatus::Invalid) {
            Status = TouchStatus::End;
        }
        return;
    }
    Position = found->position;
    DeltaTime = found->deltaTime;
    TapCount = found->tapCount;
    switch (found->phase) {
    case engine::TouchPhase::Began:
        StartPosition = Position;
        DeltaPosition = engine::Vector2(0.0f, 0.0f);
        Status = TouchStatus::Start;
        lastPosition = Position;
        PressTime = 0.0f;
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        DeltaPosition = Position - lastPosition;
        Status = TouchStatus::Stationary;
        // The reference point moves only when the threshold is passed, so slow drift adds up. At
        // 0.3 per frame with threshold 0.5, the first frame is Stationary and the second, at 0.6,
        // is Moving.
        if (DeltaPosition.sqrMagnitude() > MoveThreshold * MoveThreshold) {
            Status = TouchStatus::Moving;
            lastPosition = Position;
        }
        PressTime += engine::Time::deltaTime();
        break;
    case engine::TouchPhase::Ended:
        Status = TouchStatus::End;
        break;
    case engine::TouchPhase::Canceled:
        Status = TouchStatus::Invalid;
        break;
    }
}

// Record i tracks finger id i, so an index passed to GetTouch is also the finger id. A negative
// count yields no records.
TouchProcessor::TouchProcessor(int fingers)
    : touches(static_cast<std::size_t>(std::max(fingers, 0))) {
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touches[i].FingerId = static_cast<int>(i);
    }
}

void TouchProcessor::ScanInput() {
    for (SimTouch& touch : touches) {
        touch.ScanInput();
    }
}

int TouchProcessor::GetActiveTouchCount() const {
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const SimTouch& t) {
        // A finger in its End scan still counts as active.
        return t.Status != TouchStatus::Invalid;
    }));
}

} // namespace Game::Character::Input
