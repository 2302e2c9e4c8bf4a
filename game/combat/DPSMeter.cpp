/*
 * Hits add to a running sum; the physics step counts the window's time and, once it is full, logs
 * the sum with its rate and starts over.
 */
#include "game/combat/DPSMeter.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <charconv>
#include <string>

namespace {

std::string Number(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void DPSMeter::OnHit(Game::Character::CharacterController::DamageType, HitEntity*, float damage,
                     const engine::Vector3&, const engine::Vector3&, float) {
    curDmg += damage;
    TimerStarted = true;
}

void DPSMeter::FixedUpdate() {
    if (!TimerStarted) {
        return;
    }
    if (timer < time) {
        timer += engine::Time::fixedDeltaTime();
        return;
    }
    engine::Log::Info("Total damage: " + Number(curDmg) + " DPS: " + Number(curDmg / time));
    // TimerStarted stays set, so a window without hits is logged too, with a total of 0.
    curDmg = 0.0f;
    timer = 0.0f;
}
