/*
 * Turns one finger's movement into two virtual axis values. A press stores the finger's id and
 * moves thumb and base under it; Update then looks that finger up each frame, places the thumb,
 * lets the base trail and writes the axes. PadValue gives the direction, and StickValue stands in
 * when UsePad is off, or when UseJoy is on and the direction is zero. OnDisable zeroes the axes
 * before it removes them.
 */
#include "game/input/JoyPad.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsZero(const engine::Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

// Look and Swipe measure from the previous touch, Absolute and Relative from onDownPosition. Look
// keeps the speed: a move of 96 pixels on a screen whose longer side is 1920 gives 0.05. The other
// styles keep only the direction. The caller must store p as the previous touch after the call,
// not before, or the difference would be zero.
engine::Vector3 PadValue(ControlStyle style, const engine::Vector3& p,
                         engine::Vector3& onDownPosition, const engine::Vector3& previousTouchPos,
                         float maxScreenSide) {
    switch (style) {
    case ControlStyle::Look:
        onDownPosition = previousTouchPos;
        return maxScreenSide > 0.0f ? (p - previousTouchPos) / maxScreenSide
                                    : engine::Vector3::zero;
    case ControlStyle::Swipe:
        onDownPosition = previousTouchPos;
        return (p - previousTouchPos).normalized();
    case ControlStyle::Absolute:
    case ControlStyle::Relative:
        break;
    }
    return (p - onDownPosition).normalized();
}

void JoyPad::Awake() {
    InitializeComponents();
}

void JoyPad::InitializeComponents() {
    // Once both are found, a later call must not read the rest positions again: the pad may have
    // been moved from home by then, and ResetPositions would bring it back to the wrong place.
    if (thumbRectTransform && baseRectTransform) {
        return;
    }
    if (Thumb) {
        thumbTransform = Thumb->transform();
        thumbRectTransform = Thumb->GetComponent<engine::RectTransform>();
    }
    if (Base) {
        baseTransform = Base->transform();
        baseRectTransform = Base->GetComponent<engine::RectTransform>();
    }
    if (thumbRectTransform) {
        thumbStartPosition = thumbRectTransform->anchoredPosition3D();
    }
    if (baseRectTransform) {
        baseStartPosition = baseRectTransform->anchoredPosition3D();
    }
}

void JoyPad::OnEnable() {
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName, false);
    maxScreenSide = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

void JoyPad::Start() {
    FirstFrame();
}

void JoyPad::FirstFrame() {
    // A zero reference counts as unset, so one given beforehand stays. Absolute style keeps this
    // point as its origin, because a press does not move it.
    if (IsZero(onDownPosition) && thumbTransform) {
        onDownPosition = thumbTransform->position();
        previousTouchPos = onDownPosition;
    }
}

void JoyPad::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 pointer(eventData.position.x, eventData.position.y, 0.0f);
    if (thumbTransform && baseTransform) {
        thumbTransform->SetPosition(
            engine::Vector3(pointer.x, pointer.y, thumbTransform->position().z));
        baseTransform->SetPosition(
            engine::Vector3(pointer.x, pointer.y, baseTransform->position().z));
    }
    dragging = true;
    id = eventData.pointerId;
    if (PadControlStyle != ControlStyle::Absolute) {
        onDownPosition = pointer;
        previousTouchPos = pointer;
    }
}

void JoyPad::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    ResetJoyPad();
}

void JoyPad::OnApplicationFocus(bool focused) {
    (void)focused;
    ResetJoyPad();
}

void JoyPad::OnDisable() {
    ResetJoyPad();
    axes.Remove();
}

engine::Vector3 JoyPad::FingerPosition() const {
    // The finger is found by its id: list indices shift when an earlier finger lifts.
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId == id) {
            return {touch.position.x, touch.position.y, 0.0f};
        }
    }
    return engine::Vector3::zero;
}

// The dead zone is cut off and the rest stretched back to the full range, each axis by itself.
// With MovementRange 100 and a limit of 0.2, an offset of 60 gives (60 - 20) / 0.8 / 100 = 0.5,
// and 100 or more gives 1. A limit outside [0, 1) or a range of 0 or less yields zero, which
// avoids a zero divisor.
engine::Vector3 JoyPad::StickValue(const engine::Vector3& offset) const {
    const auto range = static_cast<float>(MovementRange);
    const float limit = JoySensitivityLimit;
    if (limit >= 1.0f || limit < 0.0f || range <= 0.0f) {
        return engine::Vector3::zero;
    }
    const auto f = [&](float s) {
        return engine::Mathf::Sign(s) *
               engine::Mathf::Clamp(std::fabs(s) - range * limit, 0.0f, (1.0f - limit) * range) /
               (1.0f - limit);
    };
    return engine::Vector3(f(offset.x), f(offset.y), 0.0f) / range;
}

void JoyPad::Update() {
    if (!dragging || (!UseJoy && !UsePad) || !thumbTransform || !baseTransform) {
        return;
    }
    const engine::Vector3 p = FingerPosition();
    const engine::Vector3 base = baseTransform->position();
    thumbTransform->SetPosition(engine::Vector3(axes.useX ? p.x : base.x, axes.useY ? p.y : base.y,
                                                thumbTransform->position().z));
    const engine::Vector3 thumbLocal = thumbTransform->localPosition();
    const engine::Vector3 d = thumbLocal - baseTransform->localPosition();
    const auto range = static_cast<float>(MovementRange);
    // The base stays put while the thumb is within range and is pulled along beyond it: at 150
    // away with a range of 100 it moves 50 closer. The stick value still uses d, taken before this
    // move.
    engine::Vector3 baseLocal = thumbLocal + engine::Vector3::ClampMagnitude(-d, range);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    baseLocal.x = engine::Mathf::Clamp(baseLocal.x, -(width - range), -range);
    baseLocal.y = engine::Mathf::Clamp(baseLocal.y, range, height - range);
    baseTransform->SetLocalPosition(baseLocal);

    if (UsePad) {
        pointerDelta =
            PadValue(PadControlStyle, p, onDownPosition, previousTouchPos, maxScreenSide);
        previousTouchPos = p;
        if (UseJoy && IsZero(pointerDelta)) {
            pointerDelta = StickValue(d) * JoySensitivity;
        }
    } else {
        pointerDelta = StickValue(d) * JoySensitivity;
    }
    const engine::Vector3 value = pointerDelta * Multipler;
    axes.Write(value.x, value.y);
}

void JoyPad::ResetPositions() {
    if (thumbRectTransform) {
        thumbRectTransform->SetAnchoredPosition3D(thumbStartPosition);
    }
    if (baseRectTransform) {
        baseRectTransform->SetAnchoredPosition3D(baseStartPosition);
    }
}

void JoyPad::ResetJoyPad() {
    ResetPositions();
    dragging = false;
    id = -1;
    axes.Write(0.0f, 0.0f);
}

void JoyPad::ResetJoypadPosition() {
    InitializeComponents();
    ResetPositions();
}
