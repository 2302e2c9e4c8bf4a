/*
 * Counts timeDelay down by frame time and deactivates the object at zero; OnEnable arms the
 * countdown that Update runs.
 */
#include "game/core/TurnOffIn10sec.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void TurnOffIn10sec::OnEnable() {
    timer = timeDelay;
    isTimerOn = true;
}

void TurnOffIn10sec::Update() {
    if (!isTimerOn) {
        return;
    }
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) {
        isTimerOn = false;
        timer = timeDelay;
        gameObject()->SetActive(false);
    }
}
