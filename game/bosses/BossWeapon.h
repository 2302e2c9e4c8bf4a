#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AnimationClip;
class AudioClip;
} // namespace engine

namespace Game::Mission::Boss {

class BossManager;

// One of the boss's attacks: the animation that carries it and the sound of its shot. A
// weapon without a shot sound is animated but never fires.
class BossWeapon : public engine::Component {
public:
    virtual void Shot(float damageMul, BossManager* manager) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;

    std::shared_ptr<engine::AnimationClip> weaponAnimationClip;
    std::shared_ptr<engine::AudioClip> weaponShotClip;
};

} // namespace Game::Mission::Boss
