/*
 * Keeps the settings, drag state and measured boxes of a scrolling view. Pointer handlers and
 * LateUpdate share velocity_ and dragging_, and the normalized position is worked out from the
 * boxes on request. Reading it measures them again, which is why those getters are not const.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystemHandlers.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Moves its content under a viewport by dragging and scrolling, with inertia and an
// elastic (or clamped) stop at the content's edges.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Unrestricted has no limits, Elastic may pass them and springs back, and Clamped stops at
    // them.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = Event<Vector2>;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ptr<RectTransform> content;
    // Optional: when null, the object's own rectangle serves as the view.
    Ptr<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // The smoothing time handed to the spring; larger values return more slowly.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of speed left after one second of coasting: 0 stops at once, 1 keeps the speed.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    ScrollRectEvent onValueChanged;

    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    // Takes effect in the next LateUpdate outside a drag; without inertia, an axis that is not
    // springing back drops it again.
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero; }
    // 0 at the left / bottom edge of the content, 1 at the right / top.
    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    [[nodiscard]] float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;

private:
    // An upright box in the view's local space.
    struct Box {
        Vector2 min;
        Vector2 max;
        [[nodiscard]] Vector2 size() const { return max - min; }
    };

    [[nodiscard]] RectTransform* viewRect() const;
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    [[nodiscard]] float NormalizedOnAxis(int axis);
    void UpdatePrevData();

    Vector2 velocity_;
    bool dragging_ = false;
    // The cursor in the view's space when the drag began, paired with contentStartPosition_.
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Box viewBounds_;
    Box contentBounds_;
    // State at the last change report; LateUpdate compares against it to decide whether to raise
    // onValueChanged.
    Box previousViewBounds_;
    Box previousContentBounds_;
    Vector2 previousPosition_;
};

} // namespace engine::ui
