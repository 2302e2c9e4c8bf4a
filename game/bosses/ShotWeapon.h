#pragma once

#include "engine/core/Component.h"
#include "game/weapons/DamageType.h"

namespace engine {
class Transform;
}

namespace Game::Mission::Boss {

class BossManager;

// A shot object a boss weapon creates: it starts at Init and destroys itself when its time is
// up. Shots are made and destroyed, never pooled, and hurt only the player.
class ShotWeapon : public engine::Component {
public:
    virtual void Init(float damageMul, BossManager* manager) = 0;

protected:
    // The player's body; none without a player.
    [[nodiscard]] static engine::Transform* PlayerBody();
    // The player within `radius` of the shot.
    [[nodiscard]] bool PlayerWithin(float radius) const;
    // A hit without attacker at the player's position: on his shield when asked and it is up,
    // else on what stands for him now (his body, its ragdoll or his vehicle's driver).
    static void HitPlayer(Game::Character::CharacterController::DamageType type, float damage,
                          bool shieldFirst);
};

} // namespace Game::Mission::Boss
