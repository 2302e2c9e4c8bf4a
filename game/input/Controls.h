#pragma once

#include <string_view>

// The facade through which game code reads the named virtual axes and buttons that the
// on-screen widgets write. A name no enabled widget provides reads 0, or not pressed. The
// switch of control panels comes with the touch controls.
class Controls {
public:
    [[nodiscard]] static float GetAxis(std::string_view axeName);
    [[nodiscard]] static bool GetButton(std::string_view btnName);
    [[nodiscard]] static bool GetButtonDown(std::string_view btnName);
    [[nodiscard]] static bool GetButtonUp(std::string_view btnName);
};
