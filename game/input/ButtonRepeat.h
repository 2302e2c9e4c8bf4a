#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/EventSystemHandlers.h"

namespace engine::ui {
class Button;
}

// Repeats its button's click while held: first `m_repeatDelay` seconds after the press, then
// every curve value, in real time (so also while the game is paused).
class ButtonRepeat : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    float m_repeatDelay = 1.0f;
    engine::Ptr<engine::ui::Button> m_button;
    float m_lastTrigger = 0.0f;
    // Seconds between repeats, read at the time the repeats have lasted.
    engine::AnimationCurve m_RepeatRetriggerIntervalCurve =
        engine::AnimationCurve::Constant(0.0f, 1.0f, 0.1f);
    float repeatActivetime = 0.0f;

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    [[nodiscard]] bool Held() const { return m_pointerData; }

private:
    // The press itself: the event system erases a pointer's data when it lifts, so only the
    // fact of the press is kept.
    bool m_pointerData = false;
};
