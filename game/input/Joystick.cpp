/*
 * Turns drags on a stick into two virtual axis values. Pointer events go through InputFor, which
 * moves the thumb and returns its offset from the base in local units, and then UpdateVirtualAxes,
 * which scales that offset, shapes it with the curve and writes it. Awake records the rest
 * positions that ResetPositions returns to after a release, a focus change or a disable. The axes
 * live from OnEnable to OnDisable.
 */
#include "game/input/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Format(const engine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return text;
}

std::string Format(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", x, y);
    return text;
}

} // namespace

void Joystick::Awake() {
    if (Thumb) {
        _thumbTransform = Thumb->transform();
        thumbRectTransform = Thumb->GetComponent<engine::RectTransform>();
    }
    if (Base) {
        _baseTransform = Base->transform();
        baseRectTransform = Base->GetComponent<engine::RectTransform>();
    }
    if (thumbRectTransform) {
        thumbStartPosition = thumbRectTransform->anchoredPosition3D();
    }
    if (baseRectTransform) {
        baseStartPosition = baseRectTransform->anchoredPosition3D();
    }
}

void Joystick::OnEnable() {
    axes.Create(axesToUse, horizontalAxisName, verticalAxisName, false);
    ResetPositions();
}

void Joystick::OnDisable() {
    // The zero goes out while the axes are still registered, so it must come before axes.Remove().
    UpdateVirtualAxes(engine::Vector3::zero);
    ResetPositions();
    axes.Remove();
}

void Joystick::OnApplicationFocus(bool focused) {
    (void)focused;
    ResetPositions();
    UpdateVirtualAxes(engine::Vector3::zero);
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 pointer(eventData.position.x, eventData.position.y, 0.0f);
    if (StaticPosition) {
        UpdateVirtualAxes(InputFor(pointer));
        return;
    }
    if (_thumbTransform && _baseTransform) {
        // Thumb and base land on the same point, so the offset starts at zero wherever the press
        // falls, and there is no value to write until a drag.
        _baseTransform->SetPosition(
            engine::Vector3(pointer.x, pointer.y, _baseTransform->position().z));
        _thumbTransform->SetPosition(
            engine::Vector3(pointer.x, pointer.y, _thumbTransform->position().z));
    }
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    UpdateVirtualAxes(InputFor(engine::Vector3(eventData.position.x, eventData.position.y, 0.0f)));
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    ResetPositions();
    UpdateVirtualAxes(engine::Vector3::zero);
}

void Joystick::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    ResetPositions();
    UpdateVirtualAxes(engine::Vector3::zero);
}

engine::Vector3 Joystick::InputFor(const engine::Vector3& pointer) {
    if (!_thumbTransform || !_baseTransform) {
        return engine::Vector3::zero;
    }
    const engine::Vector3 base = _baseTransform->position();
    _thumbTransform->SetPosition(
        engine::Vector3(axes.useX ? pointer.x : base.x, axes.useY ? pointer.y : base.y, base.z));
    const engine::Vector3 baseLocal = _baseTransform->localPosition();
    // The thumb is placed by world position but measured in local space, the space MovementRange
    // is compared in.
    const engine::Vector3 d = _thumbTransform->localPosition() - baseLocal;
    const auto range = static_cast<float>(MovementRange);
    // The value is clamped to a square, the thumb to the circle.
    _thumbTransform->SetLocalPosition(baseLocal + engine::Vector3::ClampMagnitude(d, range));
    // An offset of (80, 80) with a range of 100 passes unchanged, though the thumb is drawn at
    // about (70.7, 70.7), so a diagonal can reach full value on both axes.
    return {engine::Mathf::Clamp(d.x, -range, range), engine::Mathf::Clamp(d.y, -range, range),
            0.0f};
}

void Joystick::UpdateVirtualAxes(const engine::Vector3& value) {
    const auto range = static_cast<float>(MovementRange);
    const engine::Vector3 n = range != 0.0f ? value / range : engine::Vector3::zero;
    // The curve sees only the magnitude, from 0 to 1, and the sign is put back after, so one half
    // of a curve serves both directions. With the default linear curve a value of -50 at range 100
    // becomes -0.5.
    const float x = engine::Mathf::Sign(n.x) * InputModefaer.Evaluate(std::fabs(n.x));
    const float y = engine::Mathf::Sign(n.y) * InputModefaer.Evaluate(std::fabs(n.y));
    axes.Write(x, y);
    if (DebugLog && GameManager::ShowDebugs) {
        engine::Log::Info(Format(value));
        engine::Log::Info(Format(n) + " -> " + Format(x, y));
    }
}

void Joystick::ResetPositions() {
    if (thumbRectTransform) {
        thumbRectTransform->SetAnchoredPosition3D(thumbStartPosition);
    }
    if (baseRectTransform) {
        baseRectTransform->SetAnchoredPosition3D(baseStartPosition);
    }
}
