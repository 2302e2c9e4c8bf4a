#include "game/input/Controls.h"

#include "engine/input/CrossPlatformInputManager.h"

float Controls::GetAxis(std::string_view axeName) {
    return engine::CrossPlatformInputManager::GetAxis(axeName);
}

bool Controls::GetButton(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButton(btnName);
}

bool Controls::GetButtonDown(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButtonDown(btnName);
}

bool Controls::GetButtonUp(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButtonUp(btnName);
}
