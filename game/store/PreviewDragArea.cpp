/*
 * Turns pointer movement into an axis value on each frame between press and release. OnPointerDown
 * notes the pointer and registers the axis if it does not exist, and Update writes the movement
 * since the previous frame. Lifting the pointer and disabling the component both end in Release,
 * which can run twice without harm.
 */
#include "game/store/PreviewDragArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "game/input/TouchPad.h"
#include "game/input/VirtualAxes.h"

#include <algorithm>

void PreviewDragArea::OnPointerDown(engine::PointerEventData& eventData) {
    dragging_ = true;
    pointerId = eventData.pointerId;
    previous = eventData.position;
    if (!engine::CrossPlatformInputManager::AxisExists(AxisName)) {
        own = RegisterVirtualAxis(AxisName, false);
    }
}

void PreviewDragArea::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    Release();
}

void PreviewDragArea::OnDisable() {
    Release();
}

void PreviewDragArea::Update() {
    if (!dragging_) {
        return;
    }
    // Without pointer data the position stays the previous one, which writes a movement of 0.
    engine::Vector2 position = previous;
    if (const engine::PointerEventData* data = CurrentPointerData(pointerId)) {
        position = data->position;
    }
    // The 1 keeps the divisor above zero. On a side of 1920, a move of 96 pixels gives 0.05 at
    // Sensitivity 1.
    const float side =
        static_cast<float>(std::max({engine::Screen::width(), engine::Screen::height(), 1}));
    Write(std::clamp((position.x - previous.x) / side * Sensitivity, -1.0f, 1.0f));
    previous = position;
}

void PreviewDragArea::Write(float value) const {
    if (own) {
        own->Update(value);
    } else {
        engine::CrossPlatformInputManager::SetAxis(AxisName, value);
    }
}

void PreviewDragArea::Release() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // Zeroed before the axis is given up, so no leftover movement keeps the spin turning.
    Write(0.0f);
    // The name may meanwhile belong to another axis, which must stay registered.
    if (own && engine::CrossPlatformInputManager::VirtualAxisReference(AxisName) == own) {
        engine::CrossPlatformInputManager::UnRegisterVirtualAxis(AxisName);
    }
    own.reset();
}
