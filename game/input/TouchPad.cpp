/*
 * Feeds a pair of virtual axes from the finger pressing the pad. The press records the pointer id
 * and start position, Update turns the pointer's current position into a scaled value each frame,
 * and release writes zero. The axes exist in the registry only between OnEnable and OnDisable.
 */
#include "game/input/TouchPad.h"

#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/StandaloneInputModule.h"
#include "game/input/JoyPad.h"

#include <algorithm>

const engine::PointerEventData* CurrentPointerData(int pointerId) {
    engine::EventSystem* system = engine::EventSystem::current();
    if (system == nullptr) {
        return nullptr;
    }
    const engine::StandaloneInputModule* module = system->currentInputModule();
    return module != nullptr ? module->GetPointerData(pointerId) : nullptr;
}

void TouchPad::OnEnable() {
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName, true);
    // Measured only on enabling, for example 1920 on a 1920 by 1080 screen; a later size change is
    // not picked up until the next enable.
    maxScreenSide = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

void TouchPad::OnDisable() {
    axes.Remove();
}

void TouchPad::OnPointerDown(engine::PointerEventData& eventData) {
    dragging = true;
    pointerId_ = eventData.pointerId;
    lastInput = engine::Vector3(eventData.position.x, eventData.position.y, 0.0f);
    if (ControlType != ControlStyle::Absolute) {
        onDownPosition = lastInput;
        // Starting from the press point keeps the first Update from measuring movement from the
        // previous press.
        previousTouchPos = lastInput;
    }
}

void TouchPad::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    dragging = false;
    // Update stops writing once dragging is false, so without this the axes would hold their last
    // value.
    axes.Write(0.0f, 0.0f);
}

void TouchPad::Update() {
    if (!dragging) {
        return;
    }
    // When the pointer has no data, lastInput keeps its previous position and the frame is
    // computed from that.
    if (const engine::PointerEventData* data = CurrentPointerData(pointerId_)) {
        lastInput = engine::Vector3(data->position.x, data->position.y, 0.0f);
    }
    const engine::Vector3 p = lastInput;
    pointerDelta = PadValue(ControlType, p, onDownPosition, previousTouchPos, maxScreenSide);
    previousTouchPos = p;
    const engine::Vector3 value = pointerDelta * Sensitivity;
    axes.Write(value.x, value.y);
}
