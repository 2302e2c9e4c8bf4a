#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

// Turns the window's events into the engine's input feed, so the mouse and keyboard act as
// the player's hands: the left button is finger 0 (a drag is a moving touch), a held Left
// Alt keeps finger 1 down where the pointer was for two-finger gestures, the mouse buttons,
// wheel, keys and typed text go through as they are. Window pixels count from the top left,
// the engine's from the bottom left, so y is flipped against the window's height.
class WindowInput {
public:
    static constexpr int MouseFinger = 0;
    static constexpr int SecondFinger = 1;
    static constexpr KeyCode SecondFingerKey = KeyCode::LeftAlt;

    // What an event means for the window itself, beside the input it fed.
    enum class Outcome { None, Quit, FocusGained, FocusLost, Resized, Minimized, Restored };

    explicit WindowInput(int windowHeight) : height_(windowHeight) {}

    Outcome Handle(const SDL_Event& event);
    void SetWindowHeight(int height) { height_ = height; }

    // The engine's key for an SDL key code; None for keys the engine has no code for.
    [[nodiscard]] static KeyCode KeyFromSdl(int sdlKey);
    // The engine's mouse button (0 left, 1 right, 2 middle, 3 and 4 the side buttons) for an
    // SDL button number; -1 for none.
    [[nodiscard]] static int MouseButtonFromSdl(int sdlButton);

private:
    [[nodiscard]] Vector2 ToScreen(int x, int y) const;

    int height_;
    Vector2 pointer_;
    bool fingerDown_ = false;
    bool secondDown_ = false;
};

} // namespace engine
