/*
 * Sends input queries down one of two paths, picked on each call by the static Mobile flag. With
 * the flag set, a query goes to the MobileControls instance and yields 0 or false if there is
 * none; with it clear, axes and buttons go to engine::Input, and gestures answer zero. No result
 * is kept between calls, so a change of the flag takes effect with the next query.
 */
#include "game/input/InputWrapper.h"

#include "engine/input/Input.h"
#include "game/input/MobileControls.h"

namespace Game::Character::Input {

namespace {

MobileControls* Touch() {
    return MobileControls::Instance();
}

} // namespace

float InputWrapper::GetAxis(std::string_view name) {
    if (Mobile) {
        MobileControls* controls = Touch();
        return controls != nullptr ? controls->GetAxis(name) : 0.0f;
    }
    return engine::Input::GetAxis(name);
}

bool InputWrapper::GetButton(std::string_view name) {
    if (Mobile) {
        MobileControls* controls = Touch();
        return controls != nullptr && controls->GetButton(name);
    }
    return engine::Input::GetButton(name);
}

bool InputWrapper::GetButtonDown(std::string_view name) {
    if (Mobile) {
        MobileControls* controls = Touch();
        return controls != nullptr && controls->GetButtonDown(name);
    }
    return engine::Input::GetButtonDown(name);
}

bool InputWrapper::GetButtonUp(std::string_view name) {
    if (Mobile) {
        MobileControls* controls = Touch();
        return controls != nullptr && controls->GetButtonUp(name);
    }
    return engine::Input::GetButtonUp(name);
}

float InputWrapper::GetZoom(std::string_view name) {
    // Touch() runs only with Mobile set, since MobileControls::Instance() creates the controller
    // when there is none.
    MobileControls* controls = Mobile ? Touch() : nullptr;
    return controls != nullptr ? controls->GetZoom(name) : 0.0f;
}

float InputWrapper::GetRotation(std::string_view name) {
    MobileControls* controls = Mobile ? Touch() : nullptr;
    return controls != nullptr ? controls->GetRotation(name) : 0.0f;
}

engine::Vector2 InputWrapper::GetPan(std::string_view name) {
    MobileControls* controls = Mobile ? Touch() : nullptr;
    return controls != nullptr ? controls->GetPan(name) : engine::Vector2(0.0f, 0.0f);
}

} // namespace Game::Character::Input
