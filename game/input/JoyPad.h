#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"
#include "game/input/TouchControlOptions.h"
#include "game/input/VirtualAxes.h"

#include <string>

namespace engine {
class RectTransform;
}

// A pad that follows one finger through the frame's touch list and gives a look or swipe
// direction; while the finger rests it falls back to a stick value of the thumb's offset.
// Its base trails the finger at most `MovementRange` behind and stays `MovementRange` inside
// the screen, which assumes the parent of the thumb and the base sits at the bottom-right
// corner.
class JoyPad : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
public:
    int MovementRange = 100;
    engine::Ptr<engine::GameObject> Thumb;
    engine::Ptr<engine::GameObject> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    engine::Vector3 onDownPosition;
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    engine::Vector3 pointerDelta;
    engine::Vector3 previousTouchPos;
    bool UseJoy = true;
    float JoySensitivity = 1.0f;
    // Dead zone of the stick fallback as a share of MovementRange, valid in [0, 1).
    float JoySensitivityLimit = 0.0f;
    float Multipler = 1.0f;
    bool UsePad = true;
    bool dragging = false;
    int id = -1;
    float maxScreenSide = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The first frame's reference point, when none was set (also run by the look switcher).
    void FirstFrame();
    // Back to rest: thumb and base home, no finger, axes 0.
    void ResetJoyPad();
    // The set-up of creation again, and thumb and base home; axes untouched.
    void ResetJoypadPosition();

    [[nodiscard]] const VirtualAxes& Axes() const { return axes; }
    // The fallback value of a thumb offset, before the sensitivity.
    [[nodiscard]] engine::Vector3 StickValue(const engine::Vector3& offset) const;

private:
    void InitializeComponents();
    void ResetPositions();
    [[nodiscard]] engine::Vector3 FingerPosition() const;

    VirtualAxes axes;
    engine::Ptr<engine::Transform> thumbTransform;
    engine::Ptr<engine::Transform> baseTransform;
    engine::Ptr<engine::RectTransform> thumbRectTransform;
    engine::Ptr<engine::RectTransform> baseRectTransform;
    engine::Vector3 thumbStartPosition;
    engine::Vector3 baseStartPosition;
};

// The value a pad or the look pad computes for a finger at `p` (see ControlStyle); moves the
// reference points as the style asks.
engine::Vector3 PadValue(ControlStyle style, const engine::Vector3& p,
                         engine::Vector3& onDownPosition, const engine::Vector3& previousTouchPos,
                         float maxScreenSide);
