#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"

#include <memory>
#include <string>

namespace engine {
class RectTransform;
}

// The steering wheel: a press puts the wheel under the finger with the finger on its rim;
// dragging turns it (up to `MaxMinRotationAngle` each way, which reads as full steering);
// released, it eases back to straight in the physics step.
class Wheel : public engine::Component,
              public engine::IPointerUpHandler,
              public engine::IPointerDownHandler,
              public engine::IDragHandler {
public:
    engine::Ptr<engine::GameObject> WheelImage;
    float MaxMinRotationAngle = 540.0f;
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    [[nodiscard]] float CurrentAngle() const { return _currWheelAngle; }
    [[nodiscard]] float WheelRadius() const { return _wheelRadius; }
    [[nodiscard]] const std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis>&
    Axis() const {
        return horizontalVirtualAxis;
    }

private:
    engine::Vector3 _startPos;
    engine::Vector3 _wheelStartPos;
    engine::Vector3 _tempWheelPos;
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> horizontalVirtualAxis;
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    float _currWheelAngle = 0.0f;
    float _angleNew = 0.0f;
    engine::Ptr<engine::RectTransform> wheelTransform;
};
