/*
 * Shows and hides the tank controls and gives global access to the panel that woke last. Opening
 * enables the sticks at once but delays the exit button by GetInAnimationLength, while closing
 * hides both immediately.
 */
#include "game/input/TankControlPanel.h"

#include "game/input/ControlButtonManager.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"

#include <stdexcept>

engine::Ptr<TankControlPanel> TankControlPanel::instance;

TankControlPanel* TankControlPanel::Instance() {
    if (!instance) {
        throw std::runtime_error("TankControlPanel is not initialized");
    }
    return instance.get();
}

void TankControlPanel::Awake() {
    instance = this;
}

void TankControlPanel::OnOpen() {
    PanelWidgets::SetSticks(Joysticks, ButtonManager.get(), true);
    // The delayed call is made by name, so it depends on the entry that RegisterMethods adds under
    // the same constant.
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void TankControlPanel::OnClose() {
    PanelWidgets::SetSticks(Joysticks, ButtonManager.get(), false);
    PanelWidgets::Show(GetOutButton.get(), false);
}

void TankControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void TankControlPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add(DefferedGetOutButtonActivateName, &TankControlPanel::DefferedGetOutButtonActivate);
}
