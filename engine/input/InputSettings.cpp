/*
 * Builds the axis lists that InputSystem evaluates, either from the built-in set or from a JSON
 * document. Both produce plain InputAxis values, and names may repeat because entries of one name
 * compete by size at lookup. In FromJson the small readers turn an absent or mistyped member into
 * a fallback; a bad entry is logged and dropped alone, while a document without an axes array is
 * refused as a whole.
 */
#include "engine/input/InputSettings.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"

#include <stdexcept>

namespace engine {

namespace {

// The high rates make a button axis practically immediate: at 0.016 seconds a frame the allowed
// step is 16, far beyond the distance from 0 to 1. With no negative button the value stays in
// 0..1.
InputAxis ButtonAxis(std::string name, KeyCode positive, KeyCode altPositive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.positiveButton = positive;
    axis.altPositiveButton = altPositive;
    axis.gravity = 1000.0f;
    axis.dead = 0.001f;
    axis.sensitivity = 1000.0f;
    return axis;
}

// At 3 units per second a held key takes a third of a second from 0 to 1, and as long back after
// release; a 0.02 second frame moves it by 0.06.
InputAxis KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                  KeyCode altPositive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negativeButton = negative;
    axis.positiveButton = positive;
    axis.altNegativeButton = altNegative;
    axis.altPositiveButton = altPositive;
    axis.gravity = 3.0f;
    axis.dead = 0.001f;
    axis.sensitivity = 3.0f;
    axis.snap = true;
    return axis;
}

// Gravity keeps its default because motion axes take their raw value without smoothing.
// Sensitivity is a plain scale: 10 pixels at 0.1 read as 1.
InputAxis MotionAxis(std::string name, AxisType type, int index, float dead, float sensitivity) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.type = type;
    axis.axis = index;
    axis.dead = dead;
    axis.sensitivity = sensitivity;
    return axis;
}

float NumberOr(const JsonValue& object, std::string_view key, float fallback) {
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->AsNumber()) : fallback;
}

// Numbers are accepted as flags too: 0 is false and others are true.
bool BoolOr(const JsonValue& object, std::string_view key, bool fallback) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->IsBool()) {
        return value->AsBool();
    }
    return value->IsNumber() ? value->AsNumber() != 0.0 : fallback;
}

std::string StringOr(const JsonValue& object, std::string_view key) {
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// False when the member names no key; an absent or empty member is no key at all.
bool ReadKey(const JsonValue& object, std::string_view key, KeyCode& out) {
    // A member that is not text also arrives here as empty, so it means no key and not an error.
    const std::string text = StringOr(object, key);
    if (text.empty()) {
        out = KeyCode::None;
        return true;
    }
    std::optional<KeyCode> parsed = ParseKeyCode(text);
    if (!parsed) {
        return false;
    }
    out = *parsed;
    return true;
}

// The numbers are those of AxisType. An absent, unknown or mistyped type falls back to a button
// axis.
AxisType ReadType(const JsonValue& object) {
    const JsonValue* value = object.Find("type");
    if (value == nullptr) {
        return AxisType::KeyOrMouseButton;
    }
    if (value->IsNumber()) {
        const int number = static_cast<int>(value->AsNumber());
        return number == 1   ? AxisType::MouseMovement
               : number == 2 ? AxisType::JoystickAxis
                             : AxisType::KeyOrMouseButton;
    }
    if (value->IsString()) {
        if (value->AsString() == "MouseMovement") {
            return AxisType::MouseMovement;
        }
        if (value->AsString() == "JoystickAxis") {
            return AxisType::JoystickAxis;
        }
    }
    return AxisType::KeyOrMouseButton;
}

} // namespace

InputSettings InputSettings::Default() {
    InputSettings settings;
    auto& axes = settings.axes;
    // Horizontal and Vertical appear again below for the stick; with D held and the stick at 0.5,
    // the smoothed axis settles at 1, the larger value.
    axes.push_back(
        KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D));
    axes.push_back(
        KeyAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W));
    axes.push_back(ButtonAxis("Fire1", KeyCode::LeftControl, KeyCode::Mouse0));
    axes.push_back(ButtonAxis("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1));
    axes.push_back(ButtonAxis("Fire3", KeyCode::LeftShift, KeyCode::Mouse2));
    axes.push_back(ButtonAxis("Jump", KeyCode::Space, KeyCode::None));
    axes.push_back(MotionAxis("Mouse X", AxisType::MouseMovement, 0, 0.0f, 0.1f));
    axes.push_back(MotionAxis("Mouse Y", AxisType::MouseMovement, 1, 0.0f, 0.1f));
    axes.push_back(MotionAxis("Mouse ScrollWheel", AxisType::MouseMovement, 2, 0.0f, 0.1f));
    // Stick values are injected with up and right positive, so no entry inverts.
    axes.push_back(MotionAxis("Horizontal", AxisType::JoystickAxis, 0, 0.19f, 1.0f));
    axes.push_back(MotionAxis("Vertical", AxisType::JoystickAxis, 1, 0.19f, 1.0f));
    axes.push_back(ButtonAxis("Fire1", KeyCode::JoystickButton0, KeyCode::None));
    axes.push_back(ButtonAxis("Fire2", KeyCode::JoystickButton1, KeyCode::None));
    axes.push_back(ButtonAxis("Fire3", KeyCode::JoystickButton2, KeyCode::None));
    axes.push_back(ButtonAxis("Jump", KeyCode::JoystickButton3, KeyCode::None));
    // One entry holds two positive keys, so Submit needs two entries to answer to four keys.
    axes.push_back(ButtonAxis("Submit", KeyCode::Return, KeyCode::JoystickButton0));
    axes.push_back(ButtonAxis("Submit", KeyCode::KeypadEnter, KeyCode::Space));
    axes.push_back(ButtonAxis("Cancel", KeyCode::Escape, KeyCode::JoystickButton1));
    return settings;
}

InputSettings InputSettings::FromJson(std::string_view text) {
    const JsonValue root = JsonParser::Parse(text);
    const JsonValue* list = root.Find("axes");
    if (list == nullptr || !list->IsArray()) {
        throw std::runtime_error("Input settings need an \"axes\" array");
    }
    InputSettings settings;
    for (const JsonValue& entry : list->AsArray()) {
        InputAxis axis;
        // An entry that is not an object gets an empty name and is skipped like an unnamed one.
        axis.name = entry.IsObject() ? StringOr(entry, "name") : std::string();
        if (axis.name.empty()) {
            Log::Error("Input settings: an axis without a name is skipped");
            continue;
        }
        axis.descriptiveName = StringOr(entry, "descriptiveName");
        // Reading stops at the first unknown key. The partly filled axis is local to this pass, so
        // skipping it leaves settings untouched.
        const bool keysKnown = ReadKey(entry, "negativeButton", axis.negativeButton) &&
                               ReadKey(entry, "positiveButton", axis.positiveButton) &&
                               ReadKey(entry, "altNegativeButton", axis.altNegativeButton) &&
                               ReadKey(entry, "altPositiveButton", axis.altPositiveButton);
        if (!keysKnown) {
            Log::Error("Input settings: axis " + axis.name + " names an unknown key; skipped");
            continue;
        }
        // The fallbacks are the fields' own defaults: an entry without sensitivity keeps 1, and a
        // button axis without gravity keeps 0 and so does not return to 0 after release.
        axis.gravity = NumberOr(entry, "gravity", axis.gravity);
        axis.dead = NumberOr(entry, "dead", axis.dead);
        axis.sensitivity = NumberOr(entry, "sensitivity", axis.sensitivity);
        axis.snap = BoolOr(entry, "snap", axis.snap);
        axis.invert = BoolOr(entry, "invert", axis.invert);
        axis.type = ReadType(entry);
        axis.axis = static_cast<int>(NumberOr(entry, "axis", 0.0f));
        axis.joyNum = static_cast<int>(NumberOr(entry, "joyNum", 0.0f));
        settings.axes.push_back(std::move(axis));
    }
    return settings;
}

} // namespace engine
