#pragma once

#include "game/characters/HitEntity.h"

// A tuning target: it takes no damage and never dies, it sums the raw damage of its hits and,
// from the first hit on, logs the total and the rate every `time` seconds.
class DPSMeter : public Game::Character::CharacterController::HitEntity {
public:
    void OnHit(Game::Character::CharacterController::DamageType damageType, HitEntity* owner,
               float damage, const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void FixedUpdate() override;

    // The measuring window, seconds.
    float time = 10.0f;
    float curDmg = 0.0f;
    float timer = 0.0f;
    bool TimerStarted = false;
};
