/*
 * Builds on the base water check with one downward ray that records how high the ground and the
 * water lie and whether either is below. CheckSurface runs the base step first, because its
 * InWater result decides whether the ray may change waterHeight. Heights persist between checks,
 * so they mean something only while the matching flag is set.
 */
#include "game/characters/SurfaceSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace Game::Character {

void SurfaceSensor::Awake() {
    WaterSensor::Awake();
    groundHeight = waterHeight;
    surfaceRaycastHits.reserve(currentHits.size());
}

void SurfaceSensor::CheckSurface() {
    WaterSensor::CheckSurface();
    const engine::Vector3 origin = transform()->position() + TransformPositionOffset;
    const int count = engine::Physics::RaycastNonAlloc(origin, engine::Vector3::down, currentHits,
                                                       CheckingRayLenght, SurfaceLayerMask.value);
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);
    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool firstWater = true;
    bool firstGround = true;
    for (const engine::RaycastHit& hit : surfaceRaycastHits) {
        const float height = hit.point.y;
        if (IsWater(hit.collider)) {
            if (!currSurfaceStatePack.InWater) {
                // The first water hit replaces the old height and later ones only raise it, so
                // hits at 0.5 and 2.0 give 2.0 in either order.
                waterHeight = firstWater ? height : std::max(waterHeight, height);
                firstWater = false;
            }
            currSurfaceStatePack.AboveWater = true;
        } else {
            groundHeight = firstGround ? height : std::max(groundHeight, height);
            firstGround = false;
            currSurfaceStatePack.AboveGround = true;
        }
    }
    // In water wins over above water, so the two flags are not both true after a check.
    if (currSurfaceStatePack.InWater) {
        currSurfaceStatePack.AboveWater = false;
    }
}

} // namespace Game::Character
