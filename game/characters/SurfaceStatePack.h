#pragma once

namespace Game::Character {

// Whether a sensor stands above ground, hangs above water or is in water.
struct SurfaceStatePack {
    SurfaceStatePack() = default;
    SurfaceStatePack(bool aboveGround, bool aboveWater, bool inWater)
        : AboveGround(aboveGround), AboveWater(aboveWater), InWater(inWater) {}

    void SetTypePack(bool aboveGround, bool aboveWater, bool inWater) {
        AboveGround = aboveGround;
        AboveWater = aboveWater;
        InWater = inWater;
    }

    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;
};

} // namespace Game::Character
