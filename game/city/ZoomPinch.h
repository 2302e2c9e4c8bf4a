#pragma once

#include "engine/core/Component.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/ui/EventSystemHandlers.h"

#include <memory>
#include <string>

// The full map's pinch area: while it is touched by exactly two fingers, its axis is how much
// closer they came this frame (pinching together zooms out).
class ZoomPinch : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    std::string AxisName = "MapZoom";

private:
    bool touching = false;
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> zoomAxis;
    float deltaMagnitudeDiff = 0.0f;
};
