/*
 * Turns the enemy's animation state into a smoothed speed, and from that sets both the animator's
 * parameters and the navigation speed. Start and OnDie run the base class first and then add the
 * animator and the kill counter. A zombie without an animator still gets its speeds computed.
 */
#include "game/camerademo/Zombie.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/camerademo/ZombieHUD.h"

namespace Game::Character::Extras {

void Zombie::Start() {
    EnemyAI::Start();
    animator = GetComponent<engine::Animator>();
    if (animator) {
        animator->SetApplyRootMotion(false);
    }
    // The world's random numbers, so a run repeats.
    injured = engine::Random::value() < 0.5f;
}

void Zombie::UpdateAnimState() {
    float speed = targetSpeed;
    switch (animState) {
    case AnimationState::Idle:
        speed = 0.0f;
        if (agent) {
            agent->SetIsStopped(true);
        }
        break;
    case AnimationState::Walk:
    case AnimationState::Attack:
        speed = 0.5f;
        break;
    case AnimationState::Run:
        speed = 1.0f;
        break;
    case AnimationState::Dead:
        speed = 0.0f;
        // Clearing the smoothed speed as well makes a dead zombie stop at once, where an idle one
        // fades out through the Lerp below.
        targetSpeed = 0.0f;
        if (agent) {
            agent->SetIsStopped(true);
        }
        break;
    }
    // The speed closes part of the gap each frame: with a step of 0.02 s a tenth of it, so from 0
    // towards 0.5 the first step gives 0.05.
    targetSpeed = engine::Mathf::Lerp(targetSpeed, speed, engine::Time::deltaTime() * 5.0f);
    agentSpeed =
        targetSpeed <= 0.5f ? 2.0f * targetSpeed : (targetSpeed - 0.5f) * 2.0f * 3.5f + 0.5f;
    if (animator) {
        animator->SetFloat("Speed", targetSpeed);
        animator->SetBool("Injured", injured);
    }
}

void Zombie::OnDie() {
    EnemyAI::OnDie();
    if (ZombieHUD* hud = ZombieHUD::Instance()) {
        hud->ZombieKilled();
    }
    if (animator) {
        animator->SetBool("Die", true);
    }
}

} // namespace Game::Character::Extras
