/*
 * Translates one SDL event at a time into calls on InputFeed and reports what, if anything, the
 * event means for the window. Handle is the way in: positions pass through ToScreen, buttons
 * through MouseButtonFromSdl and keys through KeyFromSdl before they reach the feed. The last
 * pointer position is kept between events because a key event, which carries no position, places
 * the second finger from it. Two flags remember which simulated fingers are down, so a touch is
 * begun and ended once. Handle does not change the height used for the flip; SetWindowHeight has
 * to do that after a resize.
 */
#include "engine/window/WindowInput.h"

#include "engine/input/InputFeed.h"

#include <SDL.h>

#include <string>

namespace engine {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

// Keys whose SDL codes are not the engine's (SDL numbers them from their scan codes).
constexpr KeyPair kKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_LGUI, KeyCode::LeftWindows},
    {SDLK_RGUI, KeyCode::RightWindows},
    {SDLK_MODE, KeyCode::AltGr},
    {SDLK_HELP, KeyCode::Help},
    {SDLK_PRINTSCREEN, KeyCode::Print},
    {SDLK_SYSREQ, KeyCode::SysReq},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_CLEAR, KeyCode::Clear},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
};

} // namespace

// The letter a is 97 on both sides and passes straight through, while the arrow keys have large
// SDL codes and are found in the table. Zero, negative codes and characters from 128 up that the
// table lacks end as None.
KeyCode WindowInput::KeyFromSdl(int sdlKey) {
    // Below 128 both count in ASCII (lower-case letters); only the named values are keys.
    if (sdlKey > 0 && sdlKey < 128) {
        const auto key = static_cast<KeyCode>(sdlKey);
        return ToString(key).empty() ? KeyCode::None : key;
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl == sdlKey) {
            return pair.key;
        }
    }
    return KeyCode::None;
}

// SDL counts left 1, middle 2, right 3, so subtracting one would swap right and middle; hence the
// explicit cases.
int WindowInput::MouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Nothing is clamped: a position outside the window stays outside. An outdated height_ shifts y by
// the difference in height.
Vector2 WindowInput::ToScreen(int x, int y) const {
    // Pixel centres, bottom-up: the top row of a 720 high window is y 719.
    return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

WindowInput::Outcome WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::Quit;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Outcome::Quit;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Outcome::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Outcome::FocusLost;
        // SDL sends SIZE_CHANGED for resizes by the user and by the program alike;
        // SDL_WINDOWEVENT_RESIZED may follow it and is left to the default, so one resize is not
        // reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Outcome::Resized;
        case SDL_WINDOWEVENT_MINIMIZED:
            return Outcome::Minimized;
        case SDL_WINDOWEVENT_RESTORED:
            return Outcome::Restored;
        default:
            return Outcome::None;
        }
    case SDL_MOUSEMOTION:
        // A touch-generated mouse event would double the finger.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return Outcome::None;
        }
        pointer_ = ToScreen(event.motion.x, event.motion.y);
        InputFeed::MouseMove(pointer_);
        // A drag moves finger 0 only. Finger 1 stays where it began, which is what lets the two
        // spread or pinch.
        if (fingerDown_) {
            InputFeed::TouchMoved(MouseFinger, pointer_);
        }
        return Outcome::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return Outcome::None;
        }
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        pointer_ = ToScreen(event.button.x, event.button.y);
        // The move goes in before the press, so the button acts at the event's own position even
        // when no motion event came first. This also holds for a button the engine has no number
        // for.
        InputFeed::MouseMove(pointer_);
        const int button = MouseButtonFromSdl(event.button.button);
        if (button < 0) {
            return Outcome::None;
        }
        if (down) {
            InputFeed::MouseDown(button);
        } else {
            InputFeed::MouseUp(button);
        }
        // The flag keeps the pairs whole: a second press without a release begins no new touch,
        // and a release whose press was never seen ends none.
        if (button == 0 && down && !fingerDown_) {
            fingerDown_ = true;
            InputFeed::TouchBegan(MouseFinger, pointer_);
        } else if (button == 0 && !down && fingerDown_) {
            fingerDown_ = false;
            InputFeed::TouchEnded(MouseFinger, pointer_);
        }
        return Outcome::None;
    }
    case SDL_MOUSEWHEEL: {
        // Wheel up is positive in both.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // With a flipped wheel SDL reports both axes negated, so a y of -2 is fed as 2.
        InputFeed::Scroll(Vector2(static_cast<float>(event.wheel.x) * flip,
                                  static_cast<float>(event.wheel.y) * flip));
        return Outcome::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats the key-down event while a key is held; only the first counts as a press.
        if (event.key.repeat != 0) {
            return Outcome::None;
        }
        const KeyCode key = KeyFromSdl(event.key.keysym.sym);
        if (key == KeyCode::None) {
            return Outcome::None;
        }
        const bool down = event.type == SDL_KEYDOWN;
        if (down) {
            InputFeed::KeyDown(key);
        } else {
            InputFeed::KeyUp(key);
        }
        // The key has already gone to the feed as an ordinary key; the touch comes on top of that.
        if (key == SecondFingerKey && down && !secondDown_) {
            secondDown_ = true;
            InputFeed::TouchBegan(SecondFinger, pointer_);
        } else if (key == SecondFingerKey && !down && secondDown_) {
            secondDown_ = false;
            InputFeed::TouchEnded(SecondFinger, pointer_);
        }
        return Outcome::None;
    }
    // Text is fed apart from the keys because SDL has already applied the keyboard layout and any
    // input method; it arrives as UTF-8.
    case SDL_TEXTINPUT:
        InputFeed::TypeText(event.text.text);
        return Outcome::None;
    default:
        return Outcome::None;
    }
}

} // namespace engine
