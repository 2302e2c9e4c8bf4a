#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/bosses/ShotWeapon.h"

namespace Game::Mission::Boss {

// A ring of shots from the boss's eyes: countShot of them, 0.5 s apart.
class LaserRingShot : public ShotWeapon {
public:
    static constexpr float ShotInterval = 0.5f;

    void Start() override;
    void Init(float damageMul, BossManager* manager) override;
    void Cast(float damageMul, BossManager* manager) { Init(damageMul, manager); }

    int countShot = 5;
    float m_MaxLifeTime = 15.0f;
    engine::Ptr<ShotWeapon> m_ShotPrefab;

private:
    engine::Routine Fire(float damageMul, engine::Ptr<BossManager> manager);
};

} // namespace Game::Mission::Boss
