/*
 * Rearms a countdown on each enabling and deactivates the object once it runs out, which for a
 * Delay of zero is the first Update.
 */
#include "game/weapons/DelayedDisableObject.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void DelayedDisableObject::OnEnable() {
    delayTimer = Delay;
}

void DelayedDisableObject::Update() {
    if (delayTimer > 0.0f) {
        delayTimer -= engine::Time::deltaTime();
    }
    if (delayTimer <= 0.0f) {
        gameObject()->SetActive(false);
    }
}
