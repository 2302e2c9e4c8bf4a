#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"
#include "game/input/InputFilter.h"

namespace engine {
class NavMeshAgent;
}

namespace Game::Character::Extras {

// The corpses of demo enemies lying in one world; a new run starts with none.
struct EnemyCorpses {
    int count = 0;
};

// A simple chasing enemy of the camera demos: walks (or, once hit, runs) to the player along
// the navigation mesh and strikes it while within AttackDistance.
class EnemyAI : public CharacterController::HitEntity {
public:
    enum class AnimationState { Idle = 0, Walk = 1, Run = 2, Attack = 3, Dead = 4 };

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
    virtual void UpdateAnimState() {}

    // The corpses counted in the current world.
    [[nodiscard]] static int& corpseCounter();

    float AttackDistance = 2.0f;
    float AttackTimeout = 1.0f;
    bool Aggresive = false;

protected:
    engine::Ptr<engine::NavMeshAgent> agent;
    float attackTimer = 0.0f;
    engine::Ptr<HitEntity> player;
    Input::InputFilter velocityFilter{10, 1.0f};
    float targetSpeed = 0.0f;
    float deadTimeout = 0.0f;
    float agentSpeed = 0.0f;
    AnimationState animState = AnimationState::Idle;

private:
    [[nodiscard]] engine::Vector3 SmoothVelocityVector(const engine::Vector3& v);
};

} // namespace Game::Character::Extras
