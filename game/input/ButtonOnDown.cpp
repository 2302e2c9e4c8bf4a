/*
 * Passes a pointer press on to the bound events without its data.
 */
#include "game/input/ButtonOnDown.h"

void ButtonOnDown::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    OnDownEvents.Invoke();
}
