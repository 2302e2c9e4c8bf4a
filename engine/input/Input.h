#pragma once

#include "engine/input/InputSettings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

// The device input of the current frame, fixed when the frame starts: keys, mouse, touches,
// the named axes and buttons of the input settings, and the accelerometer. A key that went
// down or up reports it for exactly one frame. Without a world every query reads as idle.
class Input {
public:
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    // By settings name ("left shift") or member name; an unknown name logs an error once.
    [[nodiscard]] static bool GetKey(std::string_view name);
    [[nodiscard]] static bool GetKeyDown(std::string_view name);
    [[nodiscard]] static bool GetKeyUp(std::string_view name);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();
    // Characters typed this frame; '\b' for a backspace, '\n' for return.
    [[nodiscard]] static const std::string& inputString();

    // Buttons 0 left, 1 right, 2 middle.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner.
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static Vector2 mouseScrollDelta();
    // True once a mouse has been used: a phone has none.
    [[nodiscard]] static bool mousePresent();

    [[nodiscard]] static int touchCount();
    // Throws std::out_of_range("Index out of bounds.") outside 0..touchCount-1.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static std::span<const Touch> touches();
    [[nodiscard]] static bool touchSupported();
    // Off: only the first finger is reported.
    [[nodiscard]] static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Smoothed value of the named axis in -1..1 (mouse and stick axes are scaled, not
    // clamped); an unknown name reads 0 and logs an error once.
    [[nodiscard]] static float GetAxis(std::string_view name);
    // Without smoothing: -1, 0 or 1 for buttons.
    [[nodiscard]] static float GetAxisRaw(std::string_view name);
    [[nodiscard]] static bool GetButton(std::string_view name);
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);
    // True when the settings (or an injected value) define the name.
    [[nodiscard]] static bool HasAxis(std::string_view name);
    // Axes back to 0 and this frame's edges cleared.
    static void ResetInputAxes();

    [[nodiscard]] static Vector3 acceleration();

    [[nodiscard]] static const InputSettings& settings();
    static void SetSettings(InputSettings settings);
    // Replaces the settings from a JSON asset (see InputSettings::FromJson); on a bad text
    // logs an error, keeps the current settings and returns false.
    static bool LoadSettings(std::string_view json);
};

} // namespace engine
