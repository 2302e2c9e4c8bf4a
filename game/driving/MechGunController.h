#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Mech {
class DrivableMech;
}

// The mech's pooled gun controller, held while it is driven. For now the arc its lasers may
// fire in (which the animation driver also asks before it shows the shot); the lasers, the
// launcher and the recharge indicator come with the vehicle guns.
class MechGunController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* FirstWeaponShootStateName = "Fire";
    static constexpr const char* SecondWeaponShootStateName = "Fire2";

    void Init(Game::Mech::DrivableMech* mech, HitEntity* driver);
    void DeInit();
    // Always true unless LimitedShotDirections; otherwise within PermittedAngleForShooting
    // degrees about the mech's backward axis, and at least 0.2 behind it (dot with forward).
    [[nodiscard]] bool DirectionPermittedForShooting(const engine::Vector3& dir) const;

    bool LimitedShotDirections = false;
    int PermittedAngleForShooting = 25;
    int WeaponLayerMask = ~0;
    int GroundLayerMask = ~0;
    engine::Ptr<Game::Mech::DrivableMech> currentMech;
};
