/*
 * Turns presses, drags and arrow moves into a number kept within a range, and lays out the fill
 * and handle from it. Value changes made through the setters meet in Set, which limits the number,
 * redraws and optionally raises the event. Pointer input takes a longer path: UpdateDrag converts
 * the screen point into a 0..1 position on the parent rectangle, and SetNormalizedValue maps that
 * onto the range. A press on the handle stores offset_, which later drag calls subtract, so a
 * press has to come before its drags.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui {

namespace {
// Gives null for a null rect, for one without a parent, and for a parent that is not a
// RectTransform, so callers need a single check.
RectTransform* ParentRect(const RectTransform* rect) {
    return rect != nullptr ? dynamic_cast<RectTransform*>(rect->parent()) : nullptr;
}
} // namespace

// offset_ is left at its default, since it belongs to a press in progress on the other slider.
Slider::Slider(const Slider& other)
    : Selectable(other), fillRect(other.fillRect), handleRect(other.handleRect),
      onValueChanged(other.onValueChanged), direction_(other.direction_),
      minValue_(other.minValue_), maxValue_(other.maxValue_), wholeNumbers_(other.wholeNumbers_),
      value_(other.value_) {}

// The result indexes Vector2 components: 0 is x, 1 is y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::stepSize() const {
    return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
}

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) {
        // nearbyint follows the current rounding mode, by default half to even: 2.5 becomes 2 and
        // 3.5 becomes 4.
        clamped = std::nearbyint(clamped);
    }
    return clamped;
}

void Slider::Set(float value, bool sendCallback) {
    const float clamped = ClampValue(value);
    // An unchanged value stops here, with no redraw and no event. This also ends the recursion
    // when a listener sets the same value again.
    if (value_ == clamped) {
        return;
    }
    value_ = clamped;
    // The rectangles are updated before the event, so listeners see them already matching the new
    // value.
    UpdateVisuals();
    if (sendCallback) {
        onValueChanged.Invoke(clamped);
    }
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has moved: 0.5 in
    // 0..1 sits at 0.5, but at 0.25 once the maximum is 2. Hence the redraw here and in the two
    // setters below.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal ends leave no range to divide by, so the slider counts as being at its start.
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

// Works only through anchors, relative to each rectangle's parent. Across the slider's axis they
// stay at 0 and 1, so both rectangles span the full breadth.
void Slider::UpdateVisuals() {
    const int along = axis();
    const float normalized = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        auto* image = fill->GetComponent<Image>();
        // A filled image shows the value by its fill amount, so its rectangle keeps the whole
        // parent area instead of shrinking too.
        if (image != nullptr && image->type == Image::Type::Filled) {
            image->SetFillAmount(normalized);
        } else if (reverse()) {
            // Reversed, the fill grows from the far end: at 0.3 it spans 0.7 to 1, otherwise 0 to
            // 0.3.
            anchorMin[along] = 1.0f - normalized;
        } else {
            anchorMax[along] = normalized;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // Both anchors meet at one point along the axis, which moves the handle without stretching
        // it.
        anchorMin[along] = anchorMax[along] = reverse() ? 1.0f - normalized : normalized;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, Camera* camera) {
    // The handle's parent is the preferred track; the fill's parent serves when there is none.
    // With neither, dragging has no effect.
    RectTransform* area = ParentRect(handleRect.get());
    if (area == nullptr) {
        area = ParentRect(fillRect.get());
    }
    if (area == nullptr) {
        return;
    }
    const int along = axis();
    const Rect bounds = area->rect();
    const float size = along == 0 ? bounds.width : bounds.height;
    if (size <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, camera,
                                                                  local)) {
        return;
    }
    // Makes the point relative to the rectangle's own position before dividing by its size. On a
    // track 200 wide, 50 units in gives 0.25, or 0.75 when reversed; points beyond the ends are
    // clamped.
    local -= bounds.position();
    const float position = Mathf::Clamp01((local - offset_)[along] / size);
    SetNormalizedValue(reverse() ? 1.0f - position : position);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() ||
        eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, so an offset from an earlier grab of the handle cannot shift this
    // one.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect.get();
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(
                                 handle, eventData.position, eventData.enterEventCamera())) {
        // Pressing the handle keeps it where it is under the finger.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                handle, eventData.position, eventData.pressEventCamera(), local)) {
            offset_ = local;
        }
    } else {
        // A press beside the handle moves the value there at once, without waiting for a drag.
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable() ||
        eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Lets the drag start with the first movement, however small, instead of after the event
    // system's pixel threshold.
    eventData.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == 0;
    float step = 0.0f;
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        // Moves across the axis leave step at 0 and fall through to the base class, so a
        // horizontal slider is left with up and down.
        step = horizontal ? -1.0f : 0.0f;
        break;
    case MoveDirection::Right:
        step = horizontal ? 1.0f : 0.0f;
        break;
    case MoveDirection::Up:
        step = horizontal ? 0.0f : 1.0f;
        break;
    case MoveDirection::Down:
        step = horizontal ? 0.0f : -1.0f;
        break;
    case MoveDirection::None:
        break;
    }
    if (step == 0.0f) {
        Selectable::OnMove(eventData);
        return;
    }
    // On a right-to-left slider, Left gives step -1, negated to +1, so the value grows in the
    // direction the handle travels.
    SetValue(value_ + (reverse() ? -step : step) * stepSize());
    // Marked used even when the value was already at its limit; the input module then sends no
    // submit or cancel that frame.
    eventData.Use();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so correcting a stored value on enable raises no
    // event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::RegisterMethods(MethodTable& table) {
    table.Add("SetValue", &Slider::SetValue);
    table.Add("SetNormalizedValue", &Slider::SetNormalizedValue);
}

} // namespace engine::ui
