/*
 * Keeps a countdown that trigger contact refills to one second and Update drains.
 */
#include "game/npc/DummyNPCSensor.h"

#include "engine/time/Time.h"

void DummyNPCSensor::OnTriggerStay(engine::Collider* /*other*/) {
    counter = 1.0f;
}

void DummyNPCSensor::Update() {
    if (counter > 0.0f) {
        counter -= engine::Time::deltaTime();
    }
}
