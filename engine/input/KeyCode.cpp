/*
 * Maps key codes to text and back with one constant table that both functions scan from the top.
 * Each row ties a KeyCode to two spellings, its member name and the name used by input settings.
 * ToString gives out just the member name, while ParseKeyCode accepts either spelling, so text
 * from ToString and text from a settings entry go through the same lookup. Neither function
 * changes any state, and both report a miss through their return value: an empty view in one
 * direction, an empty optional in the other.
 */
#include "engine/input/KeyCode.h"

#include "engine/core/TextCompare.h"
#include <array>
#include <cctype>

namespace engine {

namespace {

// One row of the lookup table. The views point at string literals, which live as long as the
// program, so a row owns nothing and can be copied freely.
struct KeyName {
    KeyCode key;
    std::string_view name;      // the member name
    // Often differs from the member name by more than case: LeftControl is "left ctrl" here,
    // UpArrow is "up" and Exclaim is the character "!". Deriving one spelling from the other would
    // therefore not work, and both are stored.
    std::string_view inputName; // the name input settings use
};

// Row order matters, because both lookups stop at the first match: when a text or code fits two
// rows, the upper one wins. The array takes its length from the list, so a new key needs a new row
// and no count to update. Each row has to spell out KeyName, since the element type is deduced
// from the rows and bare braces would give nothing to deduce from. Brackets keep keypad digits
// apart from the top row: "1" is Alpha1 and "[1]" is Keypad1. Being constexpr, the table is ready
// before any static initializer runs.
constexpr std::array kKeyNames = {
    KeyName{KeyCode::None, "None", "none"},
    KeyName{KeyCode::Backspace, "Backspace", "backspace"},
    KeyName{KeyCode::Tab, "Tab", "tab"},
    KeyName{KeyCode::Clear, "Clear", "clear"},
    KeyName{KeyCode::Return, "Return", "return"},
    KeyName{KeyCode::Pause, "Pause", "pause"},
    KeyName{KeyCode::Escape, "Escape", "escape"},
    KeyName{KeyCode::Space, "Space", "space"},
    KeyName{KeyCode::Exclaim, "Exclaim", "!"},
    KeyName{KeyCode::DoubleQuote, "DoubleQuote", "\""},
    KeyName{KeyCode::Hash, "Hash", "#"},
    KeyName{KeyCode::Dollar, "Dollar", "$"},
    KeyName{KeyCode::Percent, "Percent", "%"},
    KeyName{KeyCode::Ampersand, "Ampersand", "&"},
    KeyName{KeyCode::Quote, "Quote", "'"},
    KeyName{KeyCode::LeftParen, "LeftParen", "("},
    KeyName{KeyCode::RightParen, "RightParen", ")"},
    KeyName{KeyCode::Asterisk, "Asterisk", "*"},
    KeyName{KeyCode::Plus, "Plus", "+"},
    KeyName{KeyCode::Comma, "Comma", ","},
    KeyName{KeyCode::Minus, "Minus", "-"},
    KeyName{KeyCode::Period, "Period", "."},
    KeyName{KeyCode::Slash, "Slash", "/"},
    KeyName{KeyCode::Alpha0, "Alpha0", "0"},
    KeyName{KeyCode::Alpha1, "Alpha1", "1"},
    KeyName{KeyCode::Alpha2, "Alpha2", "2"},
    KeyName{KeyCode::Alpha3, "Alpha3", "3"},
    KeyName{KeyCode::Alpha4, "Alpha4", "4"},
    KeyName{KeyCode::Alpha5, "Alpha5", "5"},
    KeyName{KeyCode::Alpha6, "Alpha6", "6"},
    KeyName{KeyCode::Alpha7, "Alpha7", "7"},
    KeyName{KeyCode::Alpha8, "Alpha8", "8"},
    KeyName{KeyCode::Alpha9, "Alpha9", "9"},
    KeyName{KeyCode::Colon, "Colon", ":"},
    KeyName{KeyCode::Semicolon, "Semicolon", ";"},
    KeyName{KeyCode::Less, "Less", "<"},
    KeyName{KeyCode::Equals, "Equals", "="},
    KeyName{KeyCode::Greater, "Greater", ">"},
    KeyName{KeyCode::Question, "Question", "?"},
    KeyName{KeyCode::At, "At", "@"},
    KeyName{KeyCode::LeftBracket, "LeftBracket", "["},
    KeyName{KeyCode::Backslash, "Backslash", "\\"},
    KeyName{KeyCode::RightBracket, "RightBracket", "]"},
    KeyName{KeyCode::Caret, "Caret", "^"},
    KeyName{KeyCode::Underscore, "Underscore", "_"},
    KeyName{KeyCode::BackQuote, "BackQuote", "`"},
    KeyName{KeyCode::A, "A", "a"},
    KeyName{KeyCode::B, "B", "b"},
    KeyName{KeyCode::C, "C", "c"},
    KeyName{KeyCode::D, "D", "d"},
    KeyName{KeyCode::E, "E", "e"},
    KeyName{KeyCode::F, "F", "f"},
    KeyName{KeyCode::G, "G", "g"},
    KeyName{KeyCode::H, "H", "h"},
    KeyName{KeyCode::I, "I", "i"},
    KeyName{KeyCode::J, "J", "j"},
    KeyName{KeyCode::K, "K", "k"},
    KeyName{KeyCode::L, "L", "l"},
    KeyName{KeyCode::M, "M", "m"},
    KeyName{KeyCode::N, "N", "n"},
    KeyName{KeyCode::O, "O", "o"},
    KeyName{KeyCode::P, "P", "p"},
    KeyName{KeyCode::Q, "Q", "q"},
    KeyName{KeyCode::R, "R", "r"},
    KeyName{KeyCode::S, "S", "s"},
    KeyName{KeyCode::T, "T", "t"},
    KeyName{KeyCode::U, "U", "u"},
    KeyName{KeyCode::V, "V", "v"},
    KeyName{KeyCode::W, "W", "w"},
    KeyName{KeyCode::X, "X", "x"},
    KeyName{KeyCode::Y, "Y", "y"},
    KeyName{KeyCode::Z, "Z", "z"},
    KeyName{KeyCode::Delete, "Delete", "delete"},
    KeyName{KeyCode::Keypad0, "Keypad0", "[0]"},
    KeyName{KeyCode::Keypad1, "Keypad1", "[1]"},
    KeyName{KeyCode::Keypad2, "Keypad2", "[2]"},
    KeyName{KeyCode::Keypad3, "Keypad3", "[3]"},
    KeyName{KeyCode::Keypad4, "Keypad4", "[4]"},
    KeyName{KeyCode::Keypad5, "Keypad5", "[5]"},
    KeyName{KeyCode::Keypad6, "Keypad6", "[6]"},
    KeyName{KeyCode::Keypad7, "Keypad7", "[7]"},
    KeyName{KeyCode::Keypad8, "Keypad8", "[8]"},
    KeyName{KeyCode::Keypad9, "Keypad9", "[9]"},
    KeyName{KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
    KeyName{KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
    KeyName{KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
    KeyName{KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
    KeyName{KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
    KeyName{KeyCode::KeypadEnter, "KeypadEnter", "enter"},
    KeyName{KeyCode::KeypadEquals, "KeypadEquals", "equals"},
    KeyName{KeyCode::UpArrow, "UpArrow", "up"},
    KeyName{KeyCode::DownArrow, "DownArrow", "down"},
    KeyName{KeyCode::RightArrow, "RightArrow", "right"},
    KeyName{KeyCode::LeftArrow, "LeftArrow", "left"},
    KeyName{KeyCode::Insert, "Insert", "insert"},
    KeyName{KeyCode::Home, "Home", "home"},
    KeyName{KeyCode::End, "End", "end"},
    KeyName{KeyCode::PageUp, "PageUp", "page up"},
    KeyName{KeyCode::PageDown, "PageDown", "page down"},
    KeyName{KeyCode::F1, "F1", "f1"},
    KeyName{KeyCode::F2, "F2", "f2"},
    KeyName{KeyCode::F3, "F3", "f3"},
    KeyName{KeyCode::F4, "F4", "f4"},
    KeyName{KeyCode::F5, "F5", "f5"},
    KeyName{KeyCode::F6, "F6", "f6"},
    KeyName{KeyCode::F7, "F7", "f7"},
    KeyName{KeyCode::F8, "F8", "f8"},
    KeyName{KeyCode::F9, "F9", "f9"},
    KeyName{KeyCode::F10, "F10", "f10"},
    KeyName{KeyCode::F11, "F11", "f11"},
    KeyName{KeyCode::F12, "F12", "f12"},
    KeyName{KeyCode::Numlock, "Numlock", "numlock"},
    KeyName{KeyCode::CapsLock, "CapsLock", "caps lock"},
    KeyName{KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
    KeyName{KeyCode::RightShift, "RightShift", "right shift"},
    KeyName{KeyCode::LeftShift, "LeftShift", "left shift"},
    KeyName{KeyCode::RightControl, "RightControl", "right ctrl"},
    KeyName{KeyCode::LeftControl, "LeftControl", "left ctrl"},
    KeyName{KeyCode::RightAlt, "RightAlt", "right alt"},
    KeyName{KeyCode::LeftAlt, "LeftAlt", "left alt"},
    KeyName{KeyCode::RightCommand, "RightCommand", "right cmd"},
    KeyName{KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    KeyName{KeyCode::LeftWindows, "LeftWindows", "left super"},
    KeyName{KeyCode::RightWindows, "RightWindows", "right super"},
    KeyName{KeyCode::AltGr, "AltGr", "alt gr"},
    KeyName{KeyCode::Help, "Help", "help"},
    KeyName{KeyCode::Print, "Print", "print screen"},
    KeyName{KeyCode::SysReq, "SysReq", "sys req"},
    KeyName{KeyCode::Break, "Break", "break"},
    KeyName{KeyCode::Menu, "Menu", "menu"},
    KeyName{KeyCode::Mouse0, "Mouse0", "mouse 0"},
    KeyName{KeyCode::Mouse1, "Mouse1", "mouse 1"},
    KeyName{KeyCode::Mouse2, "Mouse2", "mouse 2"},
    KeyName{KeyCode::Mouse3, "Mouse3", "mouse 3"},
    KeyName{KeyCode::Mouse4, "Mouse4", "mouse 4"},
    KeyName{KeyCode::Mouse5, "Mouse5", "mouse 5"},
    KeyName{KeyCode::Mouse6, "Mouse6", "mouse 6"},
    KeyName{KeyCode::JoystickButton0, "JoystickButton0", "joystick button 0"},
    KeyName{KeyCode::JoystickButton1, "JoystickButton1", "joystick button 1"},
    KeyName{KeyCode::JoystickButton2, "JoystickButton2", "joystick button 2"},
    KeyName{KeyCode::JoystickButton3, "JoystickButton3", "joystick button 3"},
    KeyName{KeyCode::JoystickButton4, "JoystickButton4", "joystick button 4"},
    KeyName{KeyCode::JoystickButton5, "JoystickButton5", "joystick button 5"},
    KeyName{KeyCode::JoystickButton6, "JoystickButton6", "joystick button 6"},
    KeyName{KeyCode::JoystickButton7, "JoystickButton7", "joystick button 7"},
    KeyName{KeyCode::JoystickButton8, "JoystickButton8", "joystick button 8"},
    KeyName{KeyCode::JoystickButton9, "JoystickButton9", "joystick button 9"},
};

} // namespace

// Returns a view of the literal in the table, so the caller can keep it without copying or
// freeing. The text is the member name, not the settings name: Alpha1 gives "Alpha1", not "1".
std::string_view ToString(KeyCode key) {
    for (const KeyName& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    // A code with no row ends here, for example a number cast to KeyCode that the table doesn't
    // list. The empty view has a null data pointer, so check for empty before handing it to an API
    // that expects a C string.
    return {};
}

// The result separates "no key" from "not a name": "none" yields an optional that holds
// KeyCode::None, while unknown text yields an empty optional. Callers have to test the optional
// itself rather than compare its value with None. A miss compares the text with both spellings of
// every row, so keep the result if the same name is needed each frame.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (const KeyName& entry : kKeyNames) {
        // Both spellings of a row are tried before the next row, so table order decides, not the
        // kind of spelling. "PageUp" matches through the member name and "page up" through the
        // settings name, and both give PageUp. "left control" matches neither "LeftControl" nor
        // "left ctrl" and is not found. Digits are compared as text, never as numeric codes: "5"
        // gives Alpha5.
        if (EqualsIgnoreCase(entry.name, name) || EqualsIgnoreCase(entry.inputName, name)) {
            return entry.key;
        }
    }
    return std::nullopt;
}

} // namespace engine
