#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/serial/JsonValue.h"
#include "game/input/InputType.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace Game::Character::Input {

class TouchProcessor;

enum class ControlType {
    None = 0,
    Stick = 1,
    CameraPanel = 2,
    Button = 3,
    Zoom = 4,
    Rotate = 5,
    Pan = 6
};

// The half of the screen whose touches a control may claim.
enum class ControlSide { Left = 0, Right = 1, Arbitrary = 2 };

// A texture of a layout: its name under "MobileResources/" and the texture, which stays none
// while no textures load by resource path; the name survives a layout round trip.
struct ControlTexture {
    std::string Name;
    std::shared_ptr<engine::Texture> Texture;

    [[nodiscard]] bool IsSet() const { return !Name.empty() || Texture != nullptr; }
};

// Base of the kit's touch controls, components on the MobileControls object.
class BaseControl : public engine::Component {
public:
    [[nodiscard]] virtual ControlType Type() const = 0;
    virtual void Init(TouchProcessor* processor);
    [[nodiscard]] virtual engine::JsonObject SerializeJSON() const;
    // Throws std::runtime_error naming a required key that is missing.
    virtual void DeserializeJSON(const engine::JsonObject& data);
    virtual void GameUpdate() {}
    virtual void Draw() {}
    [[nodiscard]] virtual engine::Vector2 GetInputAxis() const {
        return engine::Vector2(0.0f, 0.0f);
    }
    [[nodiscard]] virtual bool AbortUpdateOtherControls() const { return false; }
    // Claims the first valid touch that started on this control's side.
    virtual void DetectTouches();
    // Switch the input group off while touched and back on when released.
    virtual void OnTouchDown();
    virtual void OnTouchUp();

    // The screen rectangle in GUI coordinates (y down).
    [[nodiscard]] engine::Rect ScreenRect() const;
    // Whether a touch position (origin bottom left) lies in the rectangle.
    [[nodiscard]] bool ContainPoint(const engine::Vector2& point) const;

    engine::Vector2 Position;
    engine::Vector2 Size;
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    int DisableInputGroup = static_cast<int>(InputGroup::None);
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    std::string InputKey0;
    std::string InputKey1;
    bool HideGUI = false;
    int Priority = 1;
    float OperationTimer = 0.0f;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;

protected:
    // Claims the first two valid touches that started inside the control; true with both.
    bool ClaimTouchPair();
    [[nodiscard]] bool TouchValid(int index) const;
    // A labelled box over the control, unless hidden.
    void DrawLabel(const char* text) const;

    TouchProcessor* touchProcessor = nullptr;
};

// Layout readers: a required number, flag or text; throw std::runtime_error when missing.
namespace layout {
[[nodiscard]] float Float(const engine::JsonObject& data, std::string_view key);
[[nodiscard]] int Int(const engine::JsonObject& data, std::string_view key);
[[nodiscard]] bool Bool(const engine::JsonObject& data, std::string_view key);
[[nodiscard]] std::string Text(const engine::JsonObject& data, std::string_view key);
// An optional texture name; none when missing.
[[nodiscard]] ControlTexture Texture(const engine::JsonObject& data, std::string_view key);
void WriteTexture(engine::JsonObject& data, std::string key, const ControlTexture& texture);
} // namespace layout

} // namespace Game::Character::Input
