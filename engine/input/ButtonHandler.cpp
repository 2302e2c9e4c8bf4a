/*
 * Turns events on a UI element into virtual input: each method writes to the button or axis called
 * Name through CrossPlatformInputManager, and the component keeps no pressed state of its own.
 * RegisterMethods puts the methods without arguments in the table under the names that scene data
 * calls.
 */
#include "engine/input/ButtonHandler.h"

#include "engine/input/CrossPlatformInputManager.h"

namespace engine {

void ButtonHandler::SetDownState() {
    CrossPlatformInputManager::SetButtonDown(Name);
}
void ButtonHandler::SetUpState() {
    CrossPlatformInputManager::SetButtonUp(Name);
}
void ButtonHandler::SetAxisPositiveState() {
    CrossPlatformInputManager::SetAxisPositive(Name);
}
void ButtonHandler::SetAxisNeutralState() {
    CrossPlatformInputManager::SetAxisZero(Name);
}
void ButtonHandler::SetAxisNegativeState() {
    CrossPlatformInputManager::SetAxisNegative(Name);
}

void ButtonHandler::SetDownState(std::string_view name) {
    CrossPlatformInputManager::SetButtonDown(name);
}

void ButtonHandler::SetUpState(std::string_view name) {
    CrossPlatformInputManager::SetButtonUp(name);
}

void ButtonHandler::RegisterMethods(MethodTable& table) {
    // The cast picks the overload without arguments; the axis methods have just one form and need
    // none.
    table.Add("SetDownState", static_cast<void (ButtonHandler::*)()>(&ButtonHandler::SetDownState));
    table.Add("SetUpState", static_cast<void (ButtonHandler::*)()>(&ButtonHandler::SetUpState));
    table.Add("SetAxisPositiveState", &ButtonHandler::SetAxisPositiveState);
    table.Add("SetAxisNeutralState", &ButtonHandler::SetAxisNeutralState);
    table.Add("SetAxisNegativeState", &ButtonHandler::SetAxisNegativeState);
}

} // namespace engine
