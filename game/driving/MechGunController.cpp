#include "game/driving/MechGunController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/driving/DrivableMech.h"

#include <algorithm>
#include <cmath>

void MechGunController::Init(Game::Mech::DrivableMech* mech, HitEntity* /*driver*/) {
    currentMech = mech;
}

void MechGunController::DeInit() {
    currentMech = nullptr;
}

bool MechGunController::DirectionPermittedForShooting(const engine::Vector3& dir) const {
    if (!LimitedShotDirections) {
        return true;
    }
    const Game::Mech::DrivableMech* mech = currentMech.get();
    const engine::Vector3 forward =
        mech != nullptr ? mech->transform()->forward() : transform()->forward();
    const engine::Vector3 u = dir.normalized();
    if (engine::Vector3::Dot(forward, u) > -0.2f) {
        return false;
    }
    const float side = std::clamp(engine::Vector3::Cross(u, forward).y, -1.0f, 1.0f);
    const float angle = std::asin(side) * engine::Mathf::Rad2Deg;
    return std::abs(angle) <= static_cast<float>(PermittedAngleForShooting);
}
