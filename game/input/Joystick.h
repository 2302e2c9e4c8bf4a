#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"
#include "game/input/TouchControlOptions.h"
#include "game/input/VirtualAxes.h"

#include <string>

namespace engine {
class RectTransform;
}

// The move stick. A floating stick re-centres under the finger on the press and writes its
// axes from the first drag on; a static one writes at once. The value is clamped to a square
// of `MovementRange`, the thumb to its circle.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    bool DebugLog = false;
    int MovementRange = 100;
    engine::Ptr<engine::GameObject> Thumb;
    engine::Ptr<engine::GameObject> Base;
    bool StaticPosition = false;
    engine::AnimationCurve InputModefaer = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The handles of the last enable (the x axis and the y axis).
    [[nodiscard]] const VirtualAxes& Axes() const { return axes; }

private:
    [[nodiscard]] engine::Vector3 InputFor(const engine::Vector3& pointer);
    void UpdateVirtualAxes(const engine::Vector3& value);
    void ResetPositions();

    VirtualAxes axes;
    engine::Ptr<engine::Transform> _thumbTransform;
    engine::Ptr<engine::Transform> _baseTransform;
    engine::Ptr<engine::RectTransform> thumbRectTransform;
    engine::Ptr<engine::RectTransform> baseRectTransform;
    engine::Vector3 thumbStartPosition;
    engine::Vector3 baseStartPosition;
};
