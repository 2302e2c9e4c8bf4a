#include "game/input/ThirdPersonInput.h"

#include "game/input/Controls.h"

namespace Game::Character::Input {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    SetInput(inputs, InputType::Rotate,
             engine::Vector2(Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName)));
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));
    padFilter.AddSample(
        engine::Vector2(Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    struct Button {
        const char* name;
        InputType slot;
    };
    static constexpr Button buttons[] = {
        {AimName, InputType::Aim},
        {FireName, InputType::Fire},
        {CrouchName, InputType::Crouch},
        {WalkName, InputType::Walk},
        {JumpName, InputType::Jump},
        {SprintName, InputType::Sprint},
        {JabName, InputType::MeleeArm},
        {CrossName, InputType::MeleeFoot},
        {ShootRopeName, InputType::ShootRope},
        {FlyName, InputType::Fly},
        {ActionName, InputType::Action},
    };
    for (const Button& button : buttons) {
        SetInput(inputs, button.slot, Controls::GetButton(button.name));
    }
}

} // namespace Game::Character::Input
