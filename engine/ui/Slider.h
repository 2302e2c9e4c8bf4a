/*
 * Declares a slider widget whose value, range, direction and rounding are private and change
 * through setters, because each change has to limit the value and redraw. The rectangles and the
 * event are plain public members, read when needed. Interaction state such as pressed or selected
 * comes from Selectable, and the drag interfaces add pointer movement to it.
 */
#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace engine::ui {

// A value between a minimum and a maximum, set by pressing or dragging along its area;
// the fill and handle rectangles follow the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = Event<float>;

    Slider() = default;
    Slider(const Slider& other);

    // Either rectangle may be null and is then skipped. Assigning one does not redraw; it takes
    // its place at the next visual update. The parent of the handle, or else of the fill, is the
    // area that drags are measured against.
    Ptr<RectTransform> fillRect;
    Ptr<RectTransform> handleRect;
    // Raised with the limited value, and only when that value differs from the previous one.
    SliderEvent onValueChanged;

    [[nodiscard]] Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    [[nodiscard]] float minValue() const { return minValue_; }
    // Changing an end of the range can move the value into it, which raises the event.
    void SetMinValue(float value);
    [[nodiscard]] float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // Kept within min..max, rounded (half to even) with whole numbers.
    [[nodiscard]] float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    // Limits and redraws like SetValue but stays silent, which suits showing a value that came
    // from elsewhere.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    [[nodiscard]] float normalizedValue() const;
    // Takes a 0..1 position in the range and notifies: 0.25 on 0..8 sets 2.
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    void OnEnable() override;

    static void RegisterMethods(MethodTable& table);

private:
    void Set(float value, bool sendCallback);
    [[nodiscard]] float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, Camera* camera);
    [[nodiscard]] int axis() const;
    [[nodiscard]] bool reverse() const;
    [[nodiscard]] float stepSize() const;

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    // Where the handle was grabbed, in its local space; zero when the press landed beside it.
    Vector2 offset_;
};

} // namespace engine::ui
