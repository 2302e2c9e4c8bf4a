#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine {

enum class FocusType { Keyboard = 1, Passive = 2 };

// Control identities and the transforms of the immediate-mode GUI.
class GUIUtility {
public:
    // The control the mouse is held on (0 for none), and the one taking keys.
    [[nodiscard]] static int hotControl();
    static void SetHotControl(int id);
    [[nodiscard]] static int keyboardControl();
    static void SetKeyboardControl(int id);
    // The next identity in the running pass: the same call order gives the same ids.
    [[nodiscard]] static int GetControlID(FocusType focus);
    [[nodiscard]] static int GetControlID(int hint, FocusType focus);
    // Turns GUI.matrix by `angle` degrees about a point of the current group.
    static void RotateAroundPivot(float angle, const Vector2& pivot);
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);
    // GUI points (y down, in the current group) to screen pixels (y up) and back.
    [[nodiscard]] static Vector2 GUIToScreenPoint(const Vector2& point);
    [[nodiscard]] static Vector2 ScreenToGUIPoint(const Vector2& point);
    // The system clipboard.
    [[nodiscard]] static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(std::string_view text);
};

} // namespace engine
