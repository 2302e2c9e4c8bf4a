#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"
#include "game/input/TouchControlOptions.h"
#include "game/input/VirtualAxes.h"

#include <string>

// The look area: while pressed, each frame's value of the pressing finger by the style (with
// `Look`, its movement as a share of the larger screen side, 0 for a resting finger).
class TouchPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    bool dragging = false;
    engine::Vector3 onDownPosition;
    engine::Vector3 previousTouchPos;
    engine::Vector3 pointerDelta;
    float maxScreenSide = 0.0f;
    engine::Vector3 lastInput;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    [[nodiscard]] const VirtualAxes& Axes() const { return axes; }
    // The id of the pressing pointer, while pressed.
    [[nodiscard]] int pointerId() const { return pointerId_; }

private:
    VirtualAxes axes;
    // The event system erases a pointer's data when it lifts: the press keeps the id and
    // reads the data by id each frame.
    int pointerId_ = 0;
};

// The event system's data of a pointer, or null when it has none (lifted, or no event system).
const engine::PointerEventData* CurrentPointerData(int pointerId);
