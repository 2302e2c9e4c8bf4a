/*
 * Turns the animation state that EnemyAI chooses into a legacy clip and a smoothed movement speed.
 * EnemyAI::Update calls UpdateAnimState each frame while the worm lives, and OnDie in the base
 * class calls it once more for the death clip. The kill is reported to the HUD after the base
 * class has handled the death.
 */
#include "game/camerademo/CaveWorm.h"

#include "engine/anim/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/camerademo/ZombieHUD.h"

namespace Game::Character::Extras {

void CaveWorm::Start() {
    EnemyAI::Start();
    animation = GetComponent<engine::Animation>();
}

void CaveWorm::UpdateAnimState() {
    float speed = targetSpeed;
    const std::string* clip = nullptr;
    switch (animState) {
    case AnimationState::Idle:
        clip = &ClipIdle;
        speed = 0.0f;
        if (agent) {
            // EnemyAI::Update releases this stop again when it next chases the player.
            agent->SetIsStopped(true);
        }
        break;
    case AnimationState::Walk:
        clip = &ClipMove;
        speed = 2.0f;
        break;
    case AnimationState::Attack:
        clip = &ClipAttack;
        speed = 0.5f;
        break;
    case AnimationState::Dead:
        // Played once: the worm lies still afterwards.
        if (!deadPlayed) {
            clip = &ClipDead;
            deadPlayed = true;
        }
        speed = 0.5f;
        if (agent) {
            agent->SetIsStopped(true);
        }
        break;
    case AnimationState::Run:
        break;
    }
    // A null clip leaves the current animation alone, and the IsPlaying test keeps the per-frame
    // call from restarting a running clip.
    if (clip != nullptr && animation && !animation->IsPlaying(*clip)) {
        animation->Play(*clip);
    }
    // At 60 frames a second t is about 0.083, so a speed of 0 heading for 2.0 gains about 0.17 in
    // the first frame and eases in from there.
    const float t = engine::Time::deltaTime() * 5.0f;
    targetSpeed = engine::Mathf::Lerp(targetSpeed, speed, t);
    agentSpeed = engine::Mathf::Lerp(agentSpeed, speed, t);
}

void CaveWorm::OnDie() {
    EnemyAI::OnDie();
    if (ZombieHUD* hud = ZombieHUD::Instance()) {
        hud->WormKilled();
    }
}

} // namespace Game::Character::Extras
