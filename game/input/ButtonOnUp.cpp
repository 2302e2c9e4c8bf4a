/*
 * Remembers an unfinished press so that disabling the object can complete it.
 */
#include "game/input/ButtonOnUp.h"

void ButtonOnUp::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    held = true;
}

void ButtonOnUp::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    // Cleared before the events, so a listener that hides the object does not raise them twice
    // through OnDisable.
    held = false;
    OnUpEvents.Invoke();
}

void ButtonOnUp::OnDisable() {
    if (held) {
        held = false;
        OnUpEvents.Invoke();
    }
}
