/*
 * Turns a two-finger pinch into a virtual input axis that exists only while the component is
 * enabled. Pointer events open and close the gesture, and Update publishes one value a frame.
 */
#include "game/city/ZoomPinch.h"

#include "engine/input/Input.h"

void ZoomPinch::OnEnable() {
    zoomAxis = std::make_shared<engine::CrossPlatformInputManager::VirtualAxis>(AxisName);
    engine::CrossPlatformInputManager::RegisterVirtualAxis(zoomAxis);
}

void ZoomPinch::OnDisable() {
    if (zoomAxis) {
        zoomAxis->Remove();
        zoomAxis.reset();
    }
    touching = false;
}

void ZoomPinch::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    touching = true;
}

void ZoomPinch::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    touching = false;
}

void ZoomPinch::Update() {
    // Starting from zero each frame lets the axis fall back to rest when the pinch ends.
    deltaMagnitudeDiff = 0.0f;
    if (touching && engine::Input::touchCount() == 2) {
        const engine::Touch zero = engine::Input::GetTouch(0);
        const engine::Touch one = engine::Input::GetTouch(1);
        // Fingers 300 apart last frame and 260 now give +40; spreading gives a negative value.
        const float before =
            ((zero.position - zero.deltaPosition) - (one.position - one.deltaPosition)).magnitude();
        const float now = (zero.position - one.position).magnitude();
        deltaMagnitudeDiff = before - now;
    }
    if (zoomAxis) {
        zoomAxis->Update(deltaMagnitudeDiff);
    }
}
