#pragma once

namespace engine {

// How a navigation mesh is baked: the agent it is made for and the voxel grid it is made
// on. The defaults suit a human-sized agent.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;   // steepest walkable slope, degrees
    float agentClimb = 0.75f;   // highest step the agent walks up
    float minRegionArea = 2.0f; // smaller islands are dropped, square metres

    // Without an override the voxel is a third of the agent radius.
    bool overrideVoxelSize = false;
    float voxelSize = 0.1666667f;
    // Tile edge in voxels (16..255); carving rebuilds whole tiles.
    bool overrideTileSize = false;
    int tileSize = 128;

    [[nodiscard]] float EffectiveVoxelSize() const {
        return overrideVoxelSize ? voxelSize : agentRadius / 3.0f;
    }
    [[nodiscard]] int EffectiveTileSize() const {
        const int size = overrideTileSize ? tileSize : 128;
        return size < 16 ? 16 : (size > 255 ? 255 : size);
    }
};

} // namespace engine
