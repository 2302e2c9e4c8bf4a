/*
 * Holds what the touch controls share: claiming touches, testing points against a screen
 * rectangle, switching an input group and storing the layout as JSON. Touches are kept as indices
 * into the TouchProcessor given to Init, with -1 for none, so the touch data is looked up again at
 * each use. Loading goes through the layout readers, which accept loosely typed values and throw
 * on those they cannot use.
 */
#include "game/input/BaseControl.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/render/Screen.h"
#include "game/input/InputManager.h"
#include "game/input/TouchProcessor.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Game::Character::Input {

namespace layout {

namespace {

// A key holding JSON null counts as missing. The returned reference points into data, so it must
// not outlive it.
const engine::JsonValue& Required(const engine::JsonObject& data, std::string_view key) {
    const engine::JsonValue* value = data.Find(key);
    if (value == nullptr || value->IsNull()) {
        throw std::runtime_error("Touch layout control misses \"" + std::string(key) + "\"");
    }
    return *value;
}

[[noreturn]] void NoNumber(std::string_view key, std::string_view kind) {
    throw std::runtime_error("Touch layout value \"" + std::string(key) + "\" is no " +
                             std::string(kind));
}

// Finite: a NaN or an infinity would follow the control into every touch test.
double Number(const engine::JsonValue& value, std::string_view key) {
    double number = 0.0;
    bool read = false;
    // Flags count as 1 or 0 and text is parsed, so a layout may store a number in any of these
    // forms.
    if (value.IsNumber()) {
        number = value.AsNumber();
        read = true;
    } else if (value.IsBool()) {
        number = value.AsBool() ? 1.0 : 0.0;
        read = true;
    } else if (value.IsString()) {
        try {
            // stod throws on text without a leading number or out of range; the empty catch leaves
            // read false, so the failure is reported below with the key's name.
            number = std::stod(value.AsString());
            read = true;
        } catch (const std::exception&) {
        }
    }
    if (!read || !std::isfinite(number)) {
        NoNumber(key, "number");
    }
    return number;
}

} // namespace

float Float(const engine::JsonObject& data, std::string_view key) {
    const double number = Number(Required(data, key), key);
    // Tested before the cast, because converting a double beyond the float range is undefined.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        NoNumber(key, "float");
    }
    return static_cast<float>(number);
}

int Int(const engine::JsonObject& data, std::string_view key) {
    const double number = Number(Required(data, key), key);
    // Truncated as before; a value past the int range is refused, not wrapped.
    if (!(number > -2147483649.0 && number < 2147483648.0)) {
        NoNumber(key, "whole number within the int range");
    }
    // The cast drops the fraction towards zero: -3.9 becomes -3, and 2147483647.9 still passes the
    // test and becomes 2147483647.
    return static_cast<int>(number);
}

// Text is true only as "true" or "True"; other text, even "1", reads as false without an error.
// Other values go through Number, where anything but zero is true.
bool Bool(const engine::JsonObject& data, std::string_view key) {
    const engine::JsonValue& value = Required(data, key);
    if (value.IsString()) {
        return value.AsString() == "true" || value.AsString() == "True";
    }
    return Number(value, key) != 0.0;
}

// A value of another type gives an empty string, while a missing or null key still throws.
std::string Text(const engine::JsonObject& data, std::string_view key) {
    const engine::JsonValue& value = Required(data, key);
    return value.IsString() ? value.AsString() : std::string();
}

// Fills in the name only; the texture pointer stays empty.
ControlTexture Texture(const engine::JsonObject& data, std::string_view key) {
    ControlTexture texture;
    if (const engine::JsonValue* value = data.Find(key); value != nullptr && value->IsString()) {
        texture.Name = value->AsString();
    }
    return texture;
}

void WriteTexture(engine::JsonObject& data, std::string key, const ControlTexture& texture) {
    // An unset texture leaves its key out, which Texture reads back as none.
    if (texture.IsSet()) {
        data.Set(key, engine::JsonValue(texture.Name));
    }
}

} // namespace layout

// Drops earlier claims, since an index has meaning only for the processor it came from.
void BaseControl::Init(TouchProcessor* processor) {
    touchProcessor = processor;
    TouchIndex = -1;
    TouchIndexAux = -1;
}

engine::JsonObject BaseControl::SerializeJSON() const {
    engine::JsonObject data;
    data.Set("PositionX", engine::JsonValue(static_cast<double>(Position.x)));
    data.Set("PositionY", engine::JsonValue(static_cast<double>(Position.y)));
    data.Set("SizeX", engine::JsonValue(static_cast<double>(Size.x)));
    data.Set("SizeY", engine::JsonValue(static_cast<double>(Size.y)));
    data.Set("PreserveTextureRatio", engine::JsonValue(PreserveTextureRatio));
    // Enums are stored as their numbers, so renumbering ControlSide or ControlType would change
    // the meaning of saved layouts.
    data.Set("Side", engine::JsonValue(static_cast<int>(Side)));
    data.Set("Type", engine::JsonValue(static_cast<int>(Type())));
    data.Set("InputGroup", engine::JsonValue(DisableInputGroup));
    data.Set("TouchIndex", engine::JsonValue(TouchIndex));
    data.Set("TouchIndexAux", engine::JsonValue(TouchIndexAux));
    data.Set("InputKey0", engine::JsonValue(InputKey0));
    data.Set("InputKey1", engine::JsonValue(InputKey1));
    data.Set("HideGUI", engine::JsonValue(HideGUI));
    data.Set("Priority", engine::JsonValue(Priority));
    return data;
}

// Reads the keys that SerializeJSON writes. The fields are assigned one by one, so when a key
// throws, those read before it keep their new values.
void BaseControl::DeserializeJSON(const engine::JsonObject& data) {
    Position = engine::Vector2(layout::Float(data, "PositionX"), layout::Float(data, "PositionY"));
    Size = engine::Vector2(layout::Float(data, "SizeX"), layout::Float(data, "SizeY"));
    PreserveTextureRatio = layout::Bool(data, "PreserveTextureRatio");
    Side = static_cast<ControlSide>(layout::Int(data, "Side"));
    (void)layout::Int(data, "Type");
    DisableInputGroup = layout::Int(data, "InputGroup");
    TouchIndex = layout::Int(data, "TouchIndex");
    TouchIndexAux = layout::Int(data, "TouchIndexAux");
    InputKey0 = layout::Text(data, "InputKey0");
    InputKey1 = layout::Text(data, "InputKey1");
    HideGUI = layout::Bool(data, "HideGUI");
    Priority = layout::Int(data, "Priority");
}

void BaseControl::DetectTouches() {
    if (touchProcessor == nullptr || touchProcessor->GetActiveTouchCount() == 0) {
        // With no finger down the claim is dropped, which lets the next touch be claimed.
        TouchIndex = -1;
        return;
    }
    // A claim is kept while any touch is active, so a second finger cannot take the control over.
    if (TouchIndex != -1) {
        return;
    }
    // The middle belongs to the right half: on a screen 1920 wide, a touch starting at x = 960 is
    // right and one at 959 is left.
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    for (int i = 0; i < touchProcessor->GetTouchCount(); ++i) {
        const SimTouch& touch = touchProcessor->GetTouch(i);
        if (touch.Status == TouchStatus::Invalid) {
            continue;
        }
        // The side is judged by where the finger went down, wherever it moved since.
        const bool onSide = Side == ControlSide::Arbitrary ||
                            (Side == ControlSide::Right && touch.StartPosition.x >= half) ||
                            (Side == ControlSide::Left && touch.StartPosition.x < half);
        if (onSide) {
            TouchIndex = i;
            return;
        }
    }
}

// Paired with OnTouchUp, which switches the same group back on; without a manager both do nothing.
void BaseControl::OnTouchDown() {
    if (InputManager* manager = InputManager::Instance()) {
        manager->EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), false);
    }
}

void BaseControl::OnTouchUp() {
    if (InputManager* manager = InputManager::Instance()) {
        manager->EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), true);
    }
}

engine::Rect BaseControl::ScreenRect() const {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Position and Size are fractions of the screen, so a layout fits any resolution: Position.x
    // of 0.25 on a width of 1920 gives 480.
    return engine::Rect(Position.x * width, Position.y * height, Size.x * width, Size.y * height);
}

bool BaseControl::ContainPoint(const engine::Vector2& point) const {
    // Touches count y from the bottom and the rectangle from the top: on a height of 1080, a touch
    // at y = 1000 is tested at 80.
    const engine::Vector2 flipped(point.x, static_cast<float>(engine::Screen::height()) - point.y);
    return ScreenRect().Contains(flipped);
}

// Searches afresh on each call instead of keeping the old pair, so a touch that has become invalid
// drops out. The lower index goes to TouchIndex and the next to TouchIndexAux; further touches are
// ignored. With a single match TouchIndex stays set although the result is false.
bool BaseControl::ClaimTouchPair() {
    TouchIndex = -1;
    TouchIndexAux = -1;
    if (touchProcessor == nullptr) {
        return false;
    }
    for (int i = 0; i < touchProcessor->GetTouchCount(); ++i) {
        const SimTouch& touch = touchProcessor->GetTouch(i);
        // Judged by the starting point, so fingers may slide out of the control and still count.
        if (touch.Status == TouchStatus::Invalid || !ContainPoint(touch.StartPosition)) {
            continue;
        }
        if (TouchIndex == -1) {
            TouchIndex = i;
        } else if (TouchIndexAux == -1) {
            TouchIndexAux = i;
        }
    }
    return TouchIndex != -1 && TouchIndexAux != -1;
}

bool BaseControl::TouchValid(int index) const {
    // The order matters: the processor and the range are checked before GetTouch is called with
    // the index.
    return touchProcessor != nullptr && index >= 0 && index < touchProcessor->GetTouchCount() &&
           touchProcessor->GetTouch(index).Status != TouchStatus::Invalid;
}

void BaseControl::DrawLabel(const char* text) const {
    if (!HideGUI) {
        engine::GUI::Box(ScreenRect(), engine::GUIContent(text));
    }
}

} // namespace Game::Character::Input
