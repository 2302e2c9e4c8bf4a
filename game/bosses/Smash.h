#pragma once

#include "engine/core/Ptr.h"
#include "game/bosses/BossWeapon.h"

namespace engine {
class Transform;
}

namespace Game::Mission::Boss {

class ShotWeapon;

// The boss weapon kind: each shot creates a shot object at the shot point, then waits
// reloadTime.
class Smash : public BossWeapon {
public:
    // Ready once the game time has passed lastShotTime.
    [[nodiscard]] bool IsReady() const override;
    // Nothing unless ready; without a manager the reload is spent and nothing is created.
    void Shot(float damageMul, BossManager* manager) override;

    float reloadTime = 1.0f;
    float lastShotTime = 0.0f;
    engine::Ptr<engine::Transform> m_ShotPosition;
    engine::Ptr<ShotWeapon> m_ShotPrefab;
};

} // namespace Game::Mission::Boss
