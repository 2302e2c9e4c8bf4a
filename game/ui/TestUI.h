#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class RectTransform;
}

// A debug helper for the HUD: while `work` is set it posts a gems message to the message
// log once a second, and it spins two elements while their flags are set.
class TestUI : public engine::Component {
public:
    static constexpr float MessagePeriod = 1.0f;
    static constexpr float UIObjectDegreesPerFrame = 15.0f;
    static constexpr float CanvasObjectDegreesPerFrame = 10.0f;

    static void RegisterMethods(engine::MethodTable& table);

    void Update() override;

    void Work() { work = !work; }
    void Rotate() { rotate = !rotate; }
    void RotateCanvas() { rotateCanvas = !rotateCanvas; }

    engine::Ptr<engine::RectTransform> UIObject;
    engine::Ptr<engine::RectTransform> UIObjectOnCanvas;
    bool work = false;
    bool rotate = false;
    bool rotateCanvas = false;
    float timer = 0.0f;
};
