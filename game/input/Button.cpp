/*
 * Turns touches on a rectangle into a button state and a pressed flag. GameUpdate first looks for
 * new touches and calls Press, then follows the claimed touch through its status, and finally
 * releases the claim when that touch ends or no touch is active. State describes the phase of the
 * press, while pressed picks the texture and, for a toggle, outlasts the touch.
 */
#include "game/input/Button.h"

#include "engine/gui/GUI.h"
#include "game/input/TouchProcessor.h"

namespace Game::Character::Input {

engine::JsonObject Button::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    data.Set("Toggle", engine::JsonValue(Toggle));
    data.Set("HoldDrag", engine::JsonValue(HoldDrag));
    data.Set("HoldTimeout", engine::JsonValue(static_cast<double>(HoldTimeout)));
    data.Set("InvalidateOnDrag", engine::JsonValue(InvalidateOnDrag));
    layout::WriteTexture(data, "TextureDefault", TextureDefault);
    layout::WriteTexture(data, "TexturePressed", TexturePressed);
    return data;
}

void Button::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    Toggle = layout::Bool(data, "Toggle");
    HoldDrag = layout::Bool(data, "HoldDrag");
    HoldTimeout = layout::Float(data, "HoldTimeout");
    // The one flag that may be missing; it then keeps its current value instead of throwing.
    if (data.Contains("InvalidateOnDrag")) {
        InvalidateOnDrag = layout::Bool(data, "InvalidateOnDrag");
    }
    TextureDefault = layout::Texture(data, "TextureDefault");
    TexturePressed = layout::Texture(data, "TexturePressed");
}

void Button::Press() {
    // A toggle flips with each press; a plain button is pressed until it is released.
    pressed = Toggle ? !pressed : true;
    OnTouchDown();
    State = ButtonState::Begin;
}

void Button::Reset() {
    State = ButtonState::None;
    TouchIndex = -1;
    // A toggle keeps its pressed flag through a reset.
    if (!Toggle) {
        pressed = false;
        OnTouchUp();
    }
}

void Button::DragCheck(const engine::Vector2& position) {
    // The distance is compared squared, so the limit is about 3.2 units: a move of (3, 1) gives 10
    // and still counts, (3, 2) gives 13 and cancels the press.
    if (InvalidateOnDrag && (position - startTouch).sqrMagnitude() > 10.0f) {
        State = ButtonState::None;
        pressed = false;
    }
}

void Button::GameUpdate() {
    if (touchProcessor == nullptr) {
        return;
    }
    for (int i = 0; i < touchProcessor->GetTouchCount(); ++i) {
        const SimTouch& touch = touchProcessor->GetTouch(i);
        // Start is matched here and left alone in the switch below, so Begin survives the update
        // in which the finger lands.
        if (touch.Status == TouchStatus::Start && ContainPoint(touch.StartPosition)) {
            Press();
            TouchIndex = i;
            startTouch = touch.StartPosition;
        }
    }
    bool ended = false;
    float held = 0.0f;
    if (TouchIndex != -1) {
        const SimTouch& touch = touchProcessor->GetTouch(TouchIndex);
        held = touch.PressTime;
        switch (touch.Status) {
        case TouchStatus::Stationary:
        case TouchStatus::Moving:
            // Set before DragCheck, which may take it back to None.
            State = ButtonState::Pressed;
            DragCheck(touch.Position);
            break;
        case TouchStatus::End:
            State = ButtonState::End;
            DragCheck(touch.Position);
            ended = true;
            break;
        case TouchStatus::Invalid:
            // A touch that has gone invalid releases the button like an End, but without reporting
            // one.
            ended = true;
            break;
        case TouchStatus::Start:
            break;
        }
    }
    if (touchProcessor->GetActiveTouchCount() == 0 || ended) {
        // This decides whether End stays visible: with HoldTimeout at 0.3, a release after 0.2 s
        // keeps End and one after 0.5 s becomes None. Without a claimed touch, an update with no
        // active touches clears the state, so a reported End does not linger.
        if (TouchIndex == -1 || (!HoldDrag && held > HoldTimeout)) {
            State = ButtonState::None;
        }
        TouchIndex = -1;
        if (!Toggle) {
            pressed = false;
            OnTouchUp();
        }
    }
}

void Button::Draw() {
    if (HideGUI) {
        return;
    }
    const ControlTexture& texture = pressed ? TexturePressed : TextureDefault;
    if (texture.Texture) {
        engine::GUI::DrawTexture(ScreenRect(), texture.Texture);
    }
}

} // namespace Game::Character::Input
