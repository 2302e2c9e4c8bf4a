#pragma once

#include "engine/math/Bounds.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
#include "engine/nav/NavMeshData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Bakes navigation meshes: voxelises the sources tile by tile and keeps each tile's walkable
// layers, ready for the tile cache to turn into polygons and to carve at run time.
class NavMeshBuilder {
public:
    // Bakes every source. Null, with an error in the log, when the settings are unusable.
    [[nodiscard]] static std::shared_ptr<NavMeshData>
    BuildNavMeshData(const NavMeshBuildSettings& settings,
                     std::span<const NavMeshBuildSource> sources);
    // Bakes only inside `bounds` (world space).
    [[nodiscard]] static std::shared_ptr<NavMeshData>
    BuildNavMeshData(const NavMeshBuildSettings& settings,
                     std::span<const NavMeshBuildSource> sources, const Bounds& bounds);

    // The static colliders of the current world on the layers in includedLayerMask, in a
    // stable order. A NavMeshModifier on the collider's object or a parent overrides the
    // area or leaves the collider out.
    static void CollectSources(int includedLayerMask, int defaultArea,
                               std::vector<NavMeshBuildSource>& results);

    // Same settings and sources give the same hash; the scene cache keys on it.
    [[nodiscard]] static std::uint64_t Hash(const NavMeshBuildSettings& settings,
                                            std::span<const NavMeshBuildSource> sources);
};

} // namespace engine
