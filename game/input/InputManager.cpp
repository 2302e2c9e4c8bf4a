/*
 * Owns the input slots and refills them from one preset per poll. Awake resets the slots, collects
 * the preset components, picks the current one and enables the slots; GameUpdate then clears old
 * validity and lets the preset write. Readers check the Valid flag, so clearing has to come before
 * the preset's update.
 */
#include "game/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "game/camera/CameraInstance.h"
#include "game/input/InputWrapper.h"
#include "game/input/MobileControls.h"

namespace Game::Character::Input {

engine::Ptr<InputManager> InputManager::instance;

InputManager* InputManager::Instance() {
    if (!instance) {
        instance = Utils::CameraInstance::CreateInstance<InputManager>("CameraInput");
    }
    return instance.get();
}

void InputManager::Awake() {
    instance = this;
    for (int i = 0; i < InputCount; ++i) {
        Input& slot = inputs[static_cast<std::size_t>(i)];
        slot = Input{};
        slot.Type = static_cast<InputType>(i);
    }
    GameInputs.clear();
    for (GameInput* preset : GetComponents<GameInput>()) {
        GameInputs.emplace_back(preset);
    }
    SetInputPreset(InputPreset);
    // A fresh slot starts disabled and SetInput ignores disabled slots, so without this call
    // presets that use it could store nothing.
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::Start() {
    // No editor here: the manager always starts as on a device.
    MobileInput = true;
    if (MobileControls* controls = MobileControls::Instance()) {
        controls->gameObject()->SetActive(true);
        controls->SetEnabled(true);
    }
}

void InputManager::SetInputPreset(Preset preset) {
    for (const engine::Ptr<GameInput>& candidate : GameInputs) {
        if (candidate && candidate->PresetType() == preset) {
            currInput = candidate;
            InputPreset = preset;
            // The first match wins. Without a match both the current preset and the InputPreset
            // field stay as they were.
            return;
        }
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status) {
    int first = 0;
    // This starting range is empty, so a group without a case, such as None, changes no slot.
    int last = -1;
    switch (group) {
    case InputGroup::CameraMove:
        first = static_cast<int>(InputType::Pan);
        last = static_cast<int>(InputType::Aim);
        break;
    case InputGroup::Character:
        first = static_cast<int>(InputType::Fire);
        last = static_cast<int>(InputType::Action);
        break;
    case InputGroup::All:
        first = 0;
        last = InputCount - 1;
        break;
    default:
        break;
    }
    for (int i = first; i <= last; ++i) {
        inputs[static_cast<std::size_t>(i)].Enabled = status;
    }
}

void InputManager::ResetInputArray() {
    for (Input& slot : inputs) {
        slot.Valid = false;
    }
}

void InputManager::GameUpdate() {
    // Set before the preset runs, because presets read their axes through InputWrapper.
    InputWrapper::Mobile = MobileInput;
    IsValid = true;
    if (!currInput) {
        return;
    }
    if (currInput->ResetInputArray()) {
        ResetInputArray();
    }
    // Code may assign the public InputPreset field directly; the change is picked up here, after
    // the old preset has decided whether the slots are cleared.
    if (currInput->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
    }
    currInput->UpdateInput(inputs);
}

} // namespace Game::Character::Input
