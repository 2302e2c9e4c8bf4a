/*
 * Opening and closing run through one helper, which looks the child widgets up anew on each call,
 * so nothing is cached between switches.
 */
#include "game/input/CarControlPanel.h"

#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"

void CarControlPanel::OnOpen() {
    SetSticks(true);
}

void CarControlPanel::OnClose() {
    SetSticks(false);
}

void CarControlPanel::SetSticks(bool on) {
    for (Joystick* stick : GetComponentsInChildren<Joystick>(true)) {
        stick->SetEnabled(on);
    }
    for (JoyPad* pad : GetComponentsInChildren<JoyPad>(true)) {
        pad->SetEnabled(on);
    }
}
