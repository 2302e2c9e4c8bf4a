/*
 * Each update copies the current control state into the input slots; look axes go in raw, while
 * movement passes through padFilter.
 */
#include "game/input/ThirdPersonInput.h"

#include "game/input/Controls.h"

namespace Game::Character::Input {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    SetInput(inputs, InputType::Rotate,
             engine::Vector2(Controls::GetAxis(horizontalR), Controls::GetAxis(verticalR)));
    SetInput(inputs, InputType::Reset, Controls::GetButton(reset));
    // The sample goes in before GetValue is read, so this frame's movement contributes to the
    // filtered result.
    padFilter.AddSample(
        engine::Vector2(Controls::GetAxis(horizontal), Controls::GetAxis(vertical)));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    for (const Button& button : buttons) {
        SetInput(inputs, button.slot, Controls::GetButton(button.name));
    }
}

} // namespace Game::Character::Input
