/*
 * Creates, feeds and unregisters the one or two input axes behind a touch widget. Create decides
 * which directions are in use, and Write respects that choice, so callers can pass both values
 * regardless.
 */
#include "game/input/VirtualAxes.h"

using engine::CrossPlatformInputManager;

std::shared_ptr<CrossPlatformInputManager::VirtualAxis>
RegisterVirtualAxis(const std::string& name, bool matchWithInputManager) {
    auto axis =
        std::make_shared<CrossPlatformInputManager::VirtualAxis>(name, matchWithInputManager);
    (void)CrossPlatformInputManager::RegisterVirtualAxis(axis);
    return axis;
}

void VirtualAxes::Create(AxisOption option, const std::string& horizontalName,
                         const std::string& verticalName, bool matchWithInputManager) {
    // With OnlyHorizontal, useX is true and useY false, so Write(0.5, 0.2) updates the horizontal
    // axis and drops the 0.2.
    useX = option == AxisOption::Both || option == AxisOption::OnlyHorizontal;
    useY = option == AxisOption::Both || option == AxisOption::OnlyVertical;
    if (useX) {
        horizontal = RegisterVirtualAxis(horizontalName, matchWithInputManager);
    }
    if (useY) {
        vertical = RegisterVirtualAxis(verticalName, matchWithInputManager);
    }
}

void VirtualAxes::Write(float x, float y) const {
    if (useX && horizontal) {
        horizontal->Update(x);
    }
    if (useY && vertical) {
        vertical->Update(y);
    }
}

// Goes by the handles rather than the use flags. The handles are kept afterwards, and a later
// Create replaces those it needs.
void VirtualAxes::Remove() {
    if (horizontal) {
        horizontal->Remove();
    }
    if (vertical) {
        vertical->Remove();
    }
}
