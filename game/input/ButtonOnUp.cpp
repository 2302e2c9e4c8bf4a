#include "game/input/ButtonOnUp.h"

void ButtonOnUp::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    OnUpEvents.Invoke();
}
