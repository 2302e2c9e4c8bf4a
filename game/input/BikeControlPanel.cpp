/*
 * Switches the sticks and the button manager with the panel, while the get-out button follows its
 * own timing. OnOpen schedules it by the name that RegisterMethods adds, and OnClose hides it at
 * once.
 */
#include "game/input/BikeControlPanel.h"

#include "game/input/ControlButtonManager.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"

void BikeControlPanel::OnOpen() {
    // The get-out button is not touched here; it appears through the delayed call.
    PanelWidgets::SetSticks(Joysticks, ButtonManager.get(), true);
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    PanelWidgets::SetSticks(Joysticks, ButtonManager.get(), false);
    PanelWidgets::Show(GetOutButton.get(), false);
}

void BikeControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void BikeControlPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add(DefferedGetOutButtonActivateName, &BikeControlPanel::DefferedGetOutButtonActivate);
}
