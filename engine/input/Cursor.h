#pragma once

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The desktop mouse cursor. Headless nothing is shown; the state is kept for the code that
// reads it back.
class Cursor {
public:
    [[nodiscard]] static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    [[nodiscard]] static bool visible();
    static void SetVisible(bool visible);
};

} // namespace engine
