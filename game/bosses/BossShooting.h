#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::Mission::Boss {

class BossAnimationController;
class BossManager;
class BossWeapon;

// The boss's attacks: asked for weapon i, it plays that weapon's animation when none plays and
// the weapon is ready; the animation's impact fires the weapon.
class BossShooting : public engine::Component {
public:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Atack(int weaponIndex);

    engine::Ptr<BossAnimationController> m_AnimationController;
    engine::Ptr<BossManager> manager;
    std::vector<engine::Ptr<BossWeapon>> weapons;
    engine::Ptr<engine::AudioSource> m_ShootingAudio;
    // The player touched the boss since its last attack began.
    bool playerBeside = false;
    int m_WeaponIndex = 0;

private:
    [[nodiscard]] BossWeapon* WeaponAt(int index) const;
    // At the attack's impact: a weapon with a shot sound, ready, fires.
    void OnImpact();
};

} // namespace Game::Mission::Boss
