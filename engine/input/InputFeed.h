#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace engine {

// How the executable and the tests drive input: events are queued and take effect, in the
// order given, when the next frame starts. A touch that begins and ends before a frame
// starts is reported as began in that frame and ended in the next, so no press is lost;
// a key pressed and released between two frames reports both edges in one frame.
// Main thread only.
class InputFeed {
public:
    static void TouchBegan(int fingerId, const Vector2& position);
    static void TouchMoved(int fingerId, const Vector2& position);
    static void TouchEnded(int fingerId);
    static void TouchEnded(int fingerId, const Vector2& position);
    static void TouchCanceled(int fingerId);
    // A touch that begins and ends at one point: began next frame, ended the one after.
    static void Tap(int fingerId, const Vector2& position);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void KeyPress(KeyCode key); // down and up

    static void MouseMove(const Vector2& position);
    static void MouseDown(int button);
    static void MouseUp(int button);
    static void Scroll(const Vector2& delta);

    // A value for a named axis that stays until set again (a stick held at a position).
    static void SetAxis(std::string_view name, float value);
    // A raw stick axis read by the settings' stick entries; up and right are positive.
    static void SetJoystickAxis(int axis, float value);
    static void TypeText(std::string_view text);
    static void SetAcceleration(const Vector3& acceleration);
};

} // namespace engine
