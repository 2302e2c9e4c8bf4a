/*
 * Hands the panel's three widget pointers to the shared PanelWidgets helper on open and close; the
 * two calls differ only in the final flag.
 */
#include "game/input/CharacterControlPanel.h"

#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

void CharacterControlPanel::OnOpen() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), true);
}

void CharacterControlPanel::OnClose() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), false);
}
