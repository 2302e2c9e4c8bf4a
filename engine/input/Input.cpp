/*
 * Answers static input queries from the current InputSystem, which holds the keys, pointer,
 * touches and settings. Keys given by name are first parsed to a KeyCode, and mouse buttons are
 * mapped to one, so all three kinds share the same key state. Axes and buttons are looked up by
 * name in the system, and an unknown name is passed to its ReportUnknown. Without a current system
 * most queries give a neutral value and writes are dropped.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <stdexcept>

namespace engine {

namespace {

// An empty result makes the queries by name return false, so a misspelt key reads as not pressed,
// with a report to the input system if there is one.
std::optional<KeyCode> KeyByName(std::string_view name) {
    std::optional<KeyCode> key = ParseKeyCode(name);
    if (!key) {
        if (InputSystem* input = InputSystem::Current()) {
            input->ReportUnknown(name);
        }
    }
    return key;
}

// Built on the first call and kept until the program ends, so that settings() can return a
// reference with no input system present.
const InputSettings& DefaultSettings() {
    static const InputSettings settings = InputSettings::Default();
    return settings;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->Down(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->Up(key);
}

bool Input::GetKey(std::string_view name) {
    std::optional<KeyCode> key = KeyByName(name);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    std::optional<KeyCode> key = KeyByName(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    std::optional<KeyCode> key = KeyByName(name);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->AnyHeld();
}

bool Input::anyKeyDown() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->AnyDown();
}

const std::string& Input::inputString() {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string empty;
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? input->inputString() : empty;
}

bool Input::GetMouseButton(int button) {
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}

Vector3 Input::mousePosition() {
    const InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return Vector3::zero;
    }
    return {input->mousePosition().x, input->mousePosition().y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? input->scrollDelta() : Vector2::zero;
}

bool Input::mousePresent() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr && input->mouseSeen();
}

int Input::touchCount() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? static_cast<int>(input->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* input = InputSystem::Current();
    // The signed index is checked before the cast to an unsigned type. With two touches, 0 and 1
    // are valid, while -1 and 2 throw; without an input system every index throws, so callers
    // should stay below touchCount().
    if (input == nullptr || index < 0 || index >= static_cast<int>(input->touches().size())) {
        throw std::out_of_range("Index out of bounds.");
    }
    return input->touches()[static_cast<std::size_t>(index)];
}

// The span refers to the system's own list and copies nothing, so use it before that list changes.
std::span<const Touch> Input::touches() {
    const InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return {};
    }
    return {input->touches().data(), input->touches().size()};
}

bool Input::touchSupported() {
    return true;
}

bool Input::multiTouchEnabled() {
    const InputSystem* input = InputSystem::Current();
    // Reads as on without an input system, unlike the queries that fall back to false.
    return input == nullptr || input->multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputSystem* input = InputSystem::Current()) {
        input->multiTouchEnabled = enabled;
    }
}

float Input::GetAxis(std::string_view name) {
    InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return 0.0f;
    }
    bool found = false;
    // Axis sets found when it knows the name; a value of 0 alone would not tell a resting axis
    // from an unknown one. The flag before it is the only difference from GetAxisRaw.
    const float value = input->Axis(name, false, found);
    if (!found) {
        input->ReportUnknown(name);
    }
    return value;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return 0.0f;
    }
    bool found = false;
    const float value = input->Axis(name, true, found);
    if (!found) {
        input->ReportUnknown(name);
    }
    return value;
}

namespace {
// Shared by the three button reads, which differ only in the query they pass.
bool QueryButton(std::string_view name, ButtonQuery query) {
    InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return false;
    }
    bool found = false;
    const bool value = input->Button(name, query, found);
    if (!found) {
        input->ReportUnknown(name);
    }
    return value;
}
} // namespace

bool Input::GetButton(std::string_view name) {
    return QueryButton(name, ButtonQuery::Held);
}
bool Input::GetButtonDown(std::string_view name) {
    return QueryButton(name, ButtonQuery::Down);
}
bool Input::GetButtonUp(std::string_view name) {
    return QueryButton(name, ButtonQuery::Up);
}

// Asks for the axis just to get the found flag and reports nothing, so code can probe for a name
// that may not exist.
bool Input::HasAxis(std::string_view name) {
    const InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        return false;
    }
    bool found = false;
    (void)input->Axis(name, true, found);
    return found;
}

void Input::ResetInputAxes() {
    if (InputSystem* input = InputSystem::Current()) {
        input->ResetAxes();
    }
}

Vector3 Input::acceleration() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? input->acceleration() : Vector3::zero;
}

const InputSettings& Input::settings() {
    const InputSystem* input = InputSystem::Current();
    return input != nullptr ? input->settings() : DefaultSettings();
}

void Input::SetSettings(InputSettings settings) {
    if (InputSystem* input = InputSystem::Current()) {
        input->SetSettings(std::move(settings));
    }
}

bool Input::LoadSettings(std::string_view json) {
    try {
        // The text is parsed in full before SetSettings is called, so when parsing throws, the
        // settings in use stay as they were.
        SetSettings(InputSettings::FromJson(json));
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("Input settings not loaded: ") + error.what());
        return false;
    }
}

} // namespace engine
