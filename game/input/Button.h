#pragma once

#include "game/input/BaseControl.h"

namespace Game::Character::Input {

enum class ButtonState { Pressed = 0, Begin = 1, End = 2, None = 3 };

// A touch button answering under InputKey0: held, went down (Begin) and went up (End); a
// press held past HoldTimeout reports no End unless HoldDrag is set.
class Button : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::Button; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    void Draw() override;

    void Press();
    void Reset();
    [[nodiscard]] bool IsPressed() const { return pressed; }

    bool Toggle = false;
    bool HoldDrag = false;
    bool InvalidateOnDrag = false;
    float HoldTimeout = 0.3f;
    ControlTexture TextureDefault;
    ControlTexture TexturePressed;
    ButtonState State = ButtonState::None;

private:
    void DragCheck(const engine::Vector2& position);

    bool pressed = false;
    engine::Vector2 startTouch;
};

} // namespace Game::Character::Input
