#pragma once

#include "engine/core/Ptr.h"
#include "game/camerademo/EnemyAI.h"

#include <string>

namespace engine {
class Animation;
}

namespace Game::Character::Extras {

// A demo enemy played by clips of a plain animation component.
class CaveWorm : public EnemyAI {
public:
    void Start() override;
    void UpdateAnimState() override;
    void OnDie() override;

    std::string ClipIdle = "Idle";
    std::string ClipMove = "Move";
    std::string ClipAttack = "Attack";
    std::string ClipDead = "Dead";

private:
    engine::Ptr<engine::Animation> animation;
    bool deadPlayed = false;
};

} // namespace Game::Character::Extras
