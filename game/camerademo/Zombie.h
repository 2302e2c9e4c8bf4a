#pragma once

#include "engine/core/Ptr.h"
#include "game/camerademo/EnemyAI.h"

namespace engine {
class Animator;
}

namespace Game::Character::Extras {

// A demo enemy driven by an animator; half of them limp.
class Zombie : public EnemyAI {
public:
    void Start() override;
    void UpdateAnimState() override;
    void OnDie() override;

private:
    engine::Ptr<engine::Animator> animator;
    bool injured = false;
};

} // namespace Game::Character::Extras
