/*
 * Opening and closing a character sub-panel pass the same three widgets to one PanelWidgets
 * helper, differing only in the final flag.
 */
#include "game/input/SubPanel.h"

#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

void SubCharacterPanel::OnOpen() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), true);
}

void SubCharacterPanel::OnClose() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), false);
}
