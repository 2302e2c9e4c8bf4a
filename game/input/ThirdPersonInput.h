/*
 * Binds control names to input slots for the third-person preset. The text constants are turned
 * into Controls::Name members when the object is built, and UpdateInput reuses those members on
 * every call. Axes and reset have members of their own because UpdateInput handles them
 * individually, while plain buttons sit in a table that it walks in a loop.
 */
#pragma once

#include "game/input/Controls.h"
#include "game/input/GameInput.h"

#include <array>

namespace Game::Character::Input {

// The game's preset: fills the slots from the named virtual axes and buttons of Controls.
class ThirdPersonInput : public GameInput {
public:
    static constexpr const char* ResetName = "Reset";
    static constexpr const char* HorizontalRName = "Horizontal_R";
    static constexpr const char* VerticalRName = "Vertical_R";
    // TouchPad and Wheel use this same text as their default horizontal axis name, so a change
    // here has to be matched there and in any configured widget.
    static constexpr const char* HorizontalName = "Horizontal";
    static constexpr const char* VerticalName = "Vertical";
    static constexpr const char* AimName = "Aim";
    static constexpr const char* FireName = "Fire";
    static constexpr const char* CrouchName = "Crouch";
    static constexpr const char* WalkName = "Walk";
    static constexpr const char* JumpName = "Jump";
    static constexpr const char* SprintName = "Sprint";
    static constexpr const char* JabName = "Jab";
    static constexpr const char* CrossName = "Cross";
    static constexpr const char* ShootRopeName = "ShootRope";
    static constexpr const char* FlyName = "Fly";
    static constexpr const char* ActionName = "Action";

    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputArray& inputs) override;

private:
    // One row of the button table: the control to read and the slot that receives its state.
    struct Button {
        Controls::Name name;
        InputType slot;
    };

    Controls::Name horizontalR{HorizontalRName};
    Controls::Name verticalR{VerticalRName};
    Controls::Name reset{ResetName};
    Controls::Name horizontal{HorizontalName};
    Controls::Name vertical{VerticalName};
    // A new plain button needs a name constant, a row here and a larger array size; the loop in
    // UpdateInput then picks it up unchanged. Names and slots may differ, as with Jab, which fills
    // MeleeArm, and Cross, which fills MeleeFoot.
    std::array<Button, 11> buttons{{
        {Controls::Name(AimName), InputType::Aim},
        {Controls::Name(FireName), InputType::Fire},
        {Controls::Name(CrouchName), InputType::Crouch},
        {Controls::Name(WalkName), InputType::Walk},
        {Controls::Name(JumpName), InputType::Jump},
        {Controls::Name(SprintName), InputType::Sprint},
        {Controls::Name(JabName), InputType::MeleeArm},
        {Controls::Name(CrossName), InputType::MeleeFoot},
        {Controls::Name(ShootRopeName), InputType::ShootRope},
        {Controls::Name(FlyName), InputType::Fly},
        {Controls::Name(ActionName), InputType::Action},
    }};
};

} // namespace Game::Character::Input
