/*
 * Reads the axes and buttons through InputWrapper once per poll and stores them with SetInput,
 * which skips disabled slots. Movement alone passes through a filter; rotation is stored raw.
 */
#include "game/input/FPSInput.h"

#include "engine/input/Input.h"
#include "game/input/InputWrapper.h"

namespace Game::Character::Input {

void FPSInput::UpdateInput(InputArray& inputs) {
    SetInput(inputs, InputType::Rotate,
             engine::Vector2(InputWrapper::GetAxis("Horizontal_R"),
                             InputWrapper::GetAxis("Vertical_R")));
    // The sample is added even while the Move slot is disabled, so the filter keeps following the
    // stick.
    padFilter.AddSample(
        engine::Vector2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    // Either an axis or a button can trigger this; an axis at 0.6 counts as pressed, one at
    // exactly 0.5 does not.
    SetInput(inputs, InputType::Aim,
             AlwaysAim || InputWrapper::GetAxis("Aim") > 0.5f || InputWrapper::GetButton("Aim"));
    SetInput(inputs, InputType::Fire,
             InputWrapper::GetAxis("Fire") > 0.5f || InputWrapper::GetButton("Fire"));
    SetInput(inputs, InputType::Crouch,
             engine::Input::GetKey(engine::KeyCode::C) || InputWrapper::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, InputWrapper::GetButton("Walk"));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, InputWrapper::GetButton("Sprint"));
}

} // namespace Game::Character::Input
