/*
 * Turns finger movement around a wheel centre into an accumulated angle and publishes it as a
 * share of the maximum. Start measures the radius that OnPointerDown needs to place the wheel, and
 * OnDrag adds up angle changes from there. FixedUpdate applies the angle to the picture and eases
 * it back once nobody is steering.
 */
#include "game/input/Wheel.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/input/VirtualAxes.h"

#include <cmath>

void Wheel::Start() {
    if (!WheelImage) {
        return;
    }
    wheelTransform = WheelImage->GetComponent<engine::RectTransform>();
    if (!wheelTransform) {
        return;
    }
    _startPos = wheelTransform->position();
    _wheelStartPos = _startPos;
    // Layout units to screen units: move the picture by (1, 1, 1) on the screen and compare.
    const engine::Vector3 local = wheelTransform->localPosition();
    const engine::Vector3 one(1.0f, 1.0f, 1.0f);
    wheelTransform->SetPosition(_startPos + one);
    const float moved = (wheelTransform->localPosition() - local).magnitude();
    wheelTransform->SetPosition(_startPos);
    // If the layout is scaled by 2, the probe moves the local position by half as much, giving a
    // scale of 2; a rect height of 200 then means a radius of 200 on the screen.
    const float scale = moved > 0.0f ? one.magnitude() / moved : 1.0f;
    _wheelRadius = wheelTransform->rect().height * 0.5f * scale;
}

void Wheel::OnEnable() {
    horizontalVirtualAxis = RegisterVirtualAxis(horizontalAxisName, true);
    _isSteering = false;
}

void Wheel::OnDisable() {
    if (horizontalVirtualAxis) {
        horizontalVirtualAxis->Remove();
    }
}

void Wheel::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 p(eventData.position.x, eventData.position.y, _startPos.z);
    const engine::Vector3 start(_startPos.x, _startPos.y, _startPos.z);
    // The centre lies one radius back from the finger towards the rest position. With rest (200,
    // 200), radius 50 and a press at (300, 200), it becomes (250, 200).
    _tempWheelPos = p - _wheelRadius * (p - start).normalized();
    if (wheelTransform) {
        wheelTransform->SetPosition(_tempWheelPos);
    }
    OnDrag(eventData);
}

void Wheel::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vector3 p(eventData.position.x, eventData.position.y, _tempWheelPos.z);
    const engine::Vector3 u = (p - _tempWheelPos).normalized();
    // A finger on the centre gives no direction: no turn, so the angle never becomes NaN.
    if (u.x == 0.0f && u.y == 0.0f) {
        return;
    }
    const float a = std::atan(u.y / u.x) * engine::Mathf::Rad2Deg;
    // The first event after a press only sets the reference angle, so grabbing the wheel does not
    // turn it. Any angle left from easing back is carried on.
    if (!_isSteering) {
        _angleNew = a;
        _isSteering = true;
    }
    float step = a - _angleNew;
    _angleNew = a;
    // Crossing the vertical through the centre flips the one-argument arctangent by 180.
    if (std::fabs(step) > 90.0f) {
        step = 0.0f;
    }
    // The angle accumulates across half turns, which a single arctangent could not express; 270 of
    // 540 degrees is published as 0.5.
    _currWheelAngle =
        engine::Mathf::Clamp(_currWheelAngle + step, -MaxMinRotationAngle, MaxMinRotationAngle);
    if (horizontalVirtualAxis) {
        horizontalVirtualAxis->Update(_currWheelAngle / MaxMinRotationAngle);
    }
}

void Wheel::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    _isSteering = false;
    transform()->SetPosition(_wheelStartPos);
    if (wheelTransform) {
        wheelTransform->SetPosition(_wheelStartPos);
    }
}

void Wheel::FixedUpdate() {
    if (!_isSteering && _currWheelAngle != 0.0f) {
        // Removes a fraction of the remaining angle per step: with a 0.02 second step and
        // smoothness 1, 540 becomes 529.2, so the return slows near the centre.
        _currWheelAngle = engine::Mathf::Lerp(_currWheelAngle, 0.0f,
                                              engine::Time::fixedDeltaTime() * WheelMoveSmoothness);
        if (horizontalVirtualAxis) {
            horizontalVirtualAxis->Update(_currWheelAngle / MaxMinRotationAngle);
        }
    }
    if (wheelTransform) {
        wheelTransform->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, _currWheelAngle));
    }
}
