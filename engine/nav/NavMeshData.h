#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

// A baked navigation mesh: the compressed walkable layers of every tile of one bake. It is
// immutable once built and shared, so a scene that loads again reuses it.
class NavMeshData {
public:
    // One walkable layer of one tile, in the tile cache's compressed form.
    struct TileLayer {
        int x = 0;
        int z = 0;
        int layer = 0;
        std::vector<unsigned char> data;
    };

    [[nodiscard]] const NavMeshBuildSettings& buildSettings() const { return settings_; }
    // The baked volume.
    [[nodiscard]] const Bounds& bounds() const { return bounds_; }
    [[nodiscard]] const std::vector<TileLayer>& tileLayers() const { return layers_; }
    [[nodiscard]] std::uint64_t id() const { return id_; }

    // The voxel grid the tiles were made on.
    [[nodiscard]] const Vector3& origin() const { return origin_; }
    [[nodiscard]] float cellSize() const { return cellSize_; }
    [[nodiscard]] float cellHeight() const { return cellHeight_; }
    [[nodiscard]] int tileSize() const { return tileSize_; }
    [[nodiscard]] int tilesX() const { return tilesX_; }
    [[nodiscard]] int tilesZ() const { return tilesZ_; }
    [[nodiscard]] float maxSimplificationError() const { return maxSimplificationError_; }

private:
    friend class NavMeshBuilder;

    NavMeshBuildSettings settings_;
    Bounds bounds_;
    std::vector<TileLayer> layers_;
    std::uint64_t id_ = 0;
    Vector3 origin_;
    float cellSize_ = 0.0f;
    float cellHeight_ = 0.0f;
    int tileSize_ = 0;
    int tilesX_ = 0;
    int tilesZ_ = 0;
    float maxSimplificationError_ = 1.3f;
};

} // namespace engine
