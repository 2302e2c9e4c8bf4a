/*
 * Declares a surface sensor whose ray results, heights and state flags are open to callers through
 * getters and public fields. The values are those of the last CheckSurface call, except that
 * SetAboveGround can override one flag until the next check.
 */
#pragma once

#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/characters/WaterSensor.h"

#include <array>
#include <vector>

namespace Game::Character {

// A water sensor with a downward ray for the ground and the water below it.
class SurfaceSensor : public WaterSensor {
public:
    void Awake() override;
    void CheckSurface() override;

    [[nodiscard]] bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    [[nodiscard]] float CurrGroundSurfaceHeight() const { return groundHeight; }
    [[nodiscard]] const SurfaceStatePack& CurrSurfaceStatePack() const {
        return currSurfaceStatePack;
    }

    bool PSS_DebugLog = false;
    engine::LayerMask SurfaceLayerMask;
    engine::Vector3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;
    std::vector<engine::RaycastHit> surfaceRaycastHits;
    // Fixed buffer the ray writes into, so one check takes in at most 10 hits.
    std::array<engine::RaycastHit, 10> currentHits{};
    float groundHeight = defaultSurfaceHeight;
};

} // namespace Game::Character
