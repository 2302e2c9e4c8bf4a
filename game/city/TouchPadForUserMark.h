#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"

namespace engine {
class RectTransform;
}

class MiniMap;

// The full map's touch area: a press held still for TouchTime sets the user mark there, a
// release taps the mark under the finger.
class TouchPadForUserMark : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
public:
    static constexpr float DraggingTolerance = 10.0f;
    // Added per frame of holding, so the press is timed in frames.
    static constexpr float TouchStep = 0.01f;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The map offset, in metres from the map camera, of a screen point.
    [[nodiscard]] engine::Vector3 MapOffset(const engine::Vector2& screenPoint) const;
    [[nodiscard]] bool Touching() const { return touching; }

    float TouchTime = 1.0f;
    // The full map's rectangle on the screen.
    engine::Ptr<engine::RectTransform> MainRect;
    engine::Ptr<MiniMap> miniMap;
    engine::Vector2 resolutionIdeal{1920.0f, 1080.0f};

private:
    [[nodiscard]] engine::Vector2 PointerPosition() const;

    bool touching = false;
    float touchTimer = 0.0f;
    engine::Vector3 lastMarkPosition;
    engine::Vector2 lastPointerPosition;
    int pointerId = -1;
};
