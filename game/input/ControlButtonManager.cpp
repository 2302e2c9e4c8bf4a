/*
 * Ties a named virtual axis to the component's enabled state and forwards button values to it;
 * until the first enable the pointer is empty and SetAxis does nothing.
 */
#include "game/input/ControlButtonManager.h"

#include "game/input/VirtualAxes.h"

void ControlButtonManager::OnEnable() {
    VirtualAxis = RegisterVirtualAxis(AxisName, true);
}

void ControlButtonManager::OnDisable() {
    if (VirtualAxis) {
        VirtualAxis->Remove();
    }
}

void ControlButtonManager::SetAxis(float value) {
    if (VirtualAxis) {
        VirtualAxis->Update(value);
    }
}

void ControlButtonManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetAxis", &ControlButtonManager::SetAxis);
}
