/*
 * Joins the channel on enable, leaves it on disable, and turns each raise into a Response call.
 */
#include "game/core/GameEventListener.h"

void GameEventListener::OnEnable() {
    if (Event) {
        Event->RegisterListener(this);
    }
}

void GameEventListener::OnDisable() {
    if (Event) {
        Event->UnregisterListener(this);
    }
}

void GameEventListener::OnEventRaised() {
    Response.Invoke();
}
