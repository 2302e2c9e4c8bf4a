/*
 * Swaps the look pad for the joypad while a press is held. The press disables one, enables the
 * other, hands it the event so that it tracks the same finger, and sets the listed buttons down.
 * Release, disable and any focus change all end in ResertLookControlsSwitcher, which undoes this
 * and can run when nothing is held.
 */
#include "game/input/LookControlsSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "game/input/JoyPad.h"
#include "game/input/TouchPad.h"

void LookControlsSwitcher::Awake() {
    if (!TouchPad) {
        engine::Transform* parent = transform()->parent();
        TouchPad = parent != nullptr ? parent->GetComponentInChildren<::TouchPad>(true) : nullptr;
    }
    if (!JoyPad) {
        JoyPad = GetComponent<::JoyPad>();
    }
    if (!buttonHandler) {
        buttonHandler = GetComponent<engine::ButtonHandler>();
    }
    const char* missing = !TouchPad        ? "TouchPad"
                          : !JoyPad        ? "JoyPad"
                          : !buttonHandler ? "ButtonHandler"
                                           : nullptr;
    if (missing != nullptr) {
        engine::Log::Error(std::string("Can't find ") + missing);
        SetEnabled(false);
    }
}

void LookControlsSwitcher::Start() {
    if (JoyPad) {
        JoyPad->FirstFrame();
    }
}

void LookControlsSwitcher::OnEnable() {
    if (JoyPad) {
        // This call also looks up the thumb and base, so it works even if the pad's own Awake has
        // not run.
        JoyPad->ResetJoypadPosition();
    }
}

void LookControlsSwitcher::OnPointerDown(engine::PointerEventData& eventData) {
    TouchPad->SetEnabled(false);
    JoyPad->SetEnabled(true);
    JoyPad->OnPointerDown(eventData);
    for (const std::string& name : InputButtons) {
        buttonHandler->SetDownState(name);
    }
}

void LookControlsSwitcher::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    ResertLookControlsSwitcher();
}

void LookControlsSwitcher::OnDisable() {
    ResertLookControlsSwitcher();
}

void LookControlsSwitcher::OnApplicationFocus(bool focused) {
    (void)focused;
    ResertLookControlsSwitcher();
}

void LookControlsSwitcher::ResertLookControlsSwitcher() {
    // Awake disables the component when a part is missing, and OnDisable leads here, so the parts
    // may be null.
    if (!TouchPad || !JoyPad || !buttonHandler) {
        return;
    }
    JoyPad->SetEnabled(false);
    TouchPad->SetEnabled(true);
    JoyPad->ResetJoyPad();
    for (const std::string& name : InputButtons) {
        buttonHandler->SetUpState(name);
    }
}
