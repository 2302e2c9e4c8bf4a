/*
 * Moves a content rectangle inside a view and keeps it within bounds. UpdateBounds measures both
 * as boxes in the view's space, CalculateOffset tells how far the content has left its limits, and
 * SetContentAnchoredPosition does the move for dragging, wheel and coasting. The drag handlers
 * place the content directly, while LateUpdate springs, coasts, measures drag speed and reports
 * changes. The boxes are cached, so UpdateBounds has to run before CalculateOffset whenever
 * something may have moved.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui {

namespace {

// Softens an overshoot: the result grows with the pull but stays below viewSize, and keeps the
// pull's sign. In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Compares exactly, without a tolerance, so even a tiny move counts as a change.
bool SameBox(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Copies the settings but not the running state: velocity, drag and cached boxes start from their
// defaults. A new setting has to be added to this list, or copies lose it.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), content(other.content), viewport(other.viewport),
      horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia),
      decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

// Falls back to the object's own rectangle when no viewport is set; null if its transform is not a
// RectTransform.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.get()) {
        return view;
    }
    return dynamic_cast<RectTransform*>(transform());
}

// Without a view both boxes keep their last values; without content the content box is reset.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* inner = content.get();
    if (view == nullptr) {
        return;
    }
    const Rect viewArea = view->rect();
    viewBounds_ = {viewArea.min(), viewArea.max()};
    if (inner == nullptr) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the view's space.
    Vector2 min{Mathf::Infinity, Mathf::Infinity};
    Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    // Going through world corners takes in the scale and rotation of the content, so the box is
    // the upright one that encloses it in the view.
    for (const Vector3& corner : inner->GetWorldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, {local.x, local.y});
        max = Vector2::Max(max, {local.x, local.y});
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = inner->pivot();
    // The shift keeps the pivot's side in place. With a view 200 wide, content from 0 to 100 and
    // pivot.x 0, excess is 100, the center goes from 50 to 100 and the box becomes 0 to 200.
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content back to its limit after a move by delta, or zero
// where no gap opens. With a view from 0 to 100 and content from 0 to 300, a delta of +20 leaves a
// gap of 20 on the left and gives -20. Since UpdateBounds makes the content box at least as large
// as the view, a gap can open on one side of an axis at a time. An axis that is switched off gets
// no correction.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = contentBounds_.min;
    Vector2 max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.min.x) {
            offset.x = viewBounds_.min.x - min.x;
        } else if (max.x < viewBounds_.max.x) {
            offset.x = viewBounds_.max.x - max.x;
        }
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.max.y) {
            offset.y = viewBounds_.max.y - max.y;
        } else if (min.y > viewBounds_.min.y) {
            offset.y = viewBounds_.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* inner = content.get();
    if (inner == nullptr) {
        return;
    }
    const Vector2 current = inner->anchoredPosition();
    // A locked axis keeps its current value, whatever the caller computed for it.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // The boxes are measured again after a real move, so callers can go on using them.
    if (!SameBox(position, current)) {
        inner->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        // A press stops content that is still coasting, before any drag has begun.
        velocity_ = Vector2::zero;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        content == nullptr) {
        return;
    }
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    // Cursor and content position are remembered as a pair. OnDrag works from this pair rather
    // than from the last event, so rounding does not build up during a drag.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left ||
        !isActiveAndEnabled() || content == nullptr) {
        return;
    }
    Vector2 local;
    // The cursor is measured in the view's space, not the content's, because the content moves
    // under the pointer.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            viewRect(), eventData.position, eventData.pressEventCamera(), local)) {
        return;
    }
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The boxes describe the content where it is now, so the wanted position is passed as a
    // difference from the current one.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The correction has put the content at its limit; elastic movement gives part of the
    // overshoot back. Dragged 100 past the left edge of a view 100 wide, the offset is -100 and
    // the rubber part about -35.5, so the content rests 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) {
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        // velocity_ is left as LateUpdate last measured it, which is what lets the content coast
        // on after release.
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || content == nullptr) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what lies above.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel can
    // scroll a vertical list too.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may be scrolled past its edge here; LateUpdate then pulls it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Runs the frame's movement in a fixed order: spring or coast, then measure the drag speed, then
// report. The speed needs previousPosition_ from the last report, so UpdatePrevData must stay at
// the end.
void ScrollRect::LateUpdate() {
    RectTransform* inner = content.get();
    if (inner == nullptr) {
        return;
    }
    UpdateBounds();
    const float deltaTime = Time::unscaledDeltaTime();
    // With no planned move, this is how far the content is out of bounds right now.
    const Vector2 offset = CalculateOffset(Vector2::zero);
    // During a drag the position belongs to OnDrag, so neither spring nor inertia touches it.
    if (!dragging_ &&
        (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vector2 position = inner->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The spring heads for the limit and starts from the current velocity, so a fling
                // past the edge slows down smoothly instead of jumping.
                position[axis] = Mathf::SmoothDamp(inner->anchoredPosition()[axis],
                                                   inner->anchoredPosition()[axis] + offset[axis],
                                                   speed, elasticity, Mathf::Infinity, deltaTime);
                // Cuts off the long tail of the motion so that the content comes to rest; the
                // coasting branch does the same.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                velocity_[axis] = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, and the power
                // makes that independent of frame rate. At 0.135, a speed of 1000 falls to 135 in
                // a second.
                velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Inertia may have carried the position over the edge, so it is corrected before it is
        // written.
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - inner->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Blends the measured speed in gradually: at a deltaTime of 0.02 the velocity goes 20% of the
    // way to the fresh value. A pointer held still gives a fresh speed of zero, so the fling fades
    // before release. The check on deltaTime prevents a division by zero while time stands still.
    if (dragging_ && inertia && deltaTime > 0.0f) {
        const Vector2 fresh = (inner->anchoredPosition() - previousPosition_) / deltaTime;
        velocity_ = Vector2::Lerp(velocity_, fresh, deltaTime * 10.0f);
    }
    // A resized view or content counts as a change too, since it can alter the normalized position
    // without a move.
    if (!SameBox(viewBounds_.min, previousViewBounds_.min) ||
        !SameBox(viewBounds_.max, previousViewBounds_.max) ||
        !SameBox(contentBounds_.min, previousContentBounds_.min) ||
        !SameBox(contentBounds_.max, previousContentBounds_.max) ||
        !SameBox(inner->anchoredPosition(), previousPosition_)) {
        onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners have run, so moves they make through this class are part of
        // the snapshot.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    previousPosition_ = content != nullptr ? content->anchoredPosition() : Vector2::zero;
    previousViewBounds_ = viewBounds_;
    previousContentBounds_ = contentBounds_;
}

// Takes a first snapshot, so that enabling alone does not look like a change in the next
// LateUpdate.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

// Gives the hidden part before the view's lower edge as a share of all that is hidden. With a view
// from 0 to 100 and content from -50 to 250, that is 50 / 200 = 0.25.
float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis];
    const float viewSize = viewBounds_.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize) {
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    }
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

// The inverse of NormalizedOnAxis: for a view from 0 to 100 and content 300 wide, 0.25 asks for a
// content minimum of 0 - 0.25 * 200 = -50. The value is not clamped, so one outside 0 to 1 places
// the content past its edge. The horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* inner = content.get();
    if (inner == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector3 local = inner->localPosition();
    const float target = local[axis] + contentMin - contentBounds_.min[axis];
    // Differences up to 0.01 are ignored, which also leaves the velocity untouched.
    if (std::fabs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        inner->SetLocalPosition(local);
        // The move went through the plain transform, so Sync takes it back into the anchored
        // position that the rest of this class reads.
        inner->Sync();
        // Left-over speed would carry the content away from the requested place in the next
        // LateUpdate.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 0);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 1);
}

} // namespace engine::ui
