#pragma once

#include "engine/core/Component.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystemHandlers.h"

#include <memory>
#include <string>

// The shop's drag area over the preview room: while a finger drags on it, the spin's axis gets
// the finger's sideways movement this frame as a share of the wider screen side, and 0 once
// the finger rests or lifts. The axis is written by name, so the spin hears the drag even while
// the game's stick under the shop holds that axis; with no holder the area holds it itself for
// as long as the finger is down.
class PreviewDragArea : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    std::string AxisName = "Horizontal";
    float Sensitivity = 1.0f;

    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    [[nodiscard]] bool dragging() const { return dragging_; }

private:
    void Write(float value) const;
    void Release();

    bool dragging_ = false;
    int pointerId = 0;
    engine::Vector2 previous;
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> own;
};
