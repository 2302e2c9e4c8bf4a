/*
 * Submits the button again and again while a pointer is held on it. OnPointerDown starts the
 * clock, Update compares it with the delay, and OnPointerUp stops it.
 */
#include "game/input/ButtonRepeat.h"

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

void ButtonRepeat::Awake() {
    m_button = GetComponent<engine::ui::Button>();
}

void ButtonRepeat::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    m_lastTrigger = engine::Time::realtimeSinceStartup();
    // Each press starts again at the beginning of the interval curve.
    repeatActivetime = 0.0f;
    m_pointerData = true;
}

void ButtonRepeat::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    m_pointerData = false;
    m_lastTrigger = 0.0f;
    repeatActivetime = 0.0f;
}

void ButtonRepeat::Update() {
    if (!m_pointerData) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (now - m_lastTrigger < m_repeatDelay) {
        return;
    }
    // The trigger time is set back so that the one delay test also serves the shorter interval:
    // with a delay of 1, an interval of 0.1 and now at 10, it becomes 9.1 and the test passes
    // again at 10.1.
    m_lastTrigger =
        now - (m_repeatDelay - m_RepeatRetriggerIntervalCurve.Evaluate(repeatActivetime));
    if (m_button) {
        engine::BaseEventData submit(engine::EventSystem::current());
        m_button->OnSubmit(submit);
    }
    repeatActivetime += engine::Time::unscaledDeltaTime();
}
