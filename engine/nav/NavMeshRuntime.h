#pragma once

// Internal to engine_nav: the Detour objects behind the navigation classes. Only the
// module's own .cpp files include this header.

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshWorld.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class NavMeshData;

namespace navdetail {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "paths store 32-bit polygon refs");

constexpr int kMaxAreas = NavMeshWorld::kMaxAreas;
constexpr int kNotWalkableArea = 1;
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxStraightPath = 512;

// Polygon areas in Detour are the game's areas plus one (0 is Recast's "no area"); the
// polygon flags carry one bit per area so an area mask is a flag mask.
[[nodiscard]] inline unsigned char ToPolyArea(int area) {
    if (area == kNotWalkableArea) {
        return 0;
    }
    if (area < 0 || area >= kMaxAreas) {
        area = 0;
    }
    return static_cast<unsigned char>(area + 1);
}
[[nodiscard]] inline int FromPolyArea(unsigned char polyArea) {
    if (polyArea == 0 || polyArea > kMaxAreas) {
        return 0;
    }
    return polyArea - 1;
}
[[nodiscard]] inline unsigned short MaskToFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu);
}

inline void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
[[nodiscard]] inline Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

// Keeps a list of agents or obstacles in creation order, so that updates run in a fixed order.
template <class T> void InsertByCreation(std::vector<T*>& list, T* item) {
    const auto it = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    list.insert(it, item);
}

// Layers are stored as they are: they are small and decompressing must be cheap.
struct RawCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

// Gives every polygon built from a layer the flag of its area.
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

template <class T, void (*Free)(T*)> struct DetourDeleter {
    void operator()(T* p) const { Free(p); }
};

// The live Detour state of one navigation mesh: polygons, the tile cache that rebuilds them
// when obstacles carve, a query object and the crowd of agents.
class NavMeshRuntime {
public:
    NavMeshRuntime() = default;
    NavMeshRuntime(const NavMeshRuntime&) = delete;
    NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

    // False, with an error in the log, when Detour refuses the data.
    bool Create(std::shared_ptr<const NavMeshData> data, int maxObstacles);
    bool CreateCrowd(int capacity);

    [[nodiscard]] dtNavMesh* mesh() const { return mesh_.get(); }
    [[nodiscard]] dtTileCache* tileCache() const { return tileCache_.get(); }
    [[nodiscard]] dtNavMeshQuery* query() const { return query_.get(); }
    [[nodiscard]] dtCrowd* crowd() const { return crowd_.get(); }
    [[nodiscard]] const NavMeshData& data() const { return *data_; }
    [[nodiscard]] int crowdCapacity() const { return crowdCapacity_; }

    void SetAreaCosts(const std::array<float, kMaxAreas>& costs) { costs_ = costs; }
    [[nodiscard]] dtQueryFilter Filter(int areaMask) const;
    void ConfigureFilter(dtQueryFilter& filter, int areaMask) const;

    // The polygon nearest to a point within a box of half extents (clipped to the mesh).
    bool FindNearest(const Vector3& position, const Vector3& halfExtents,
                     const dtQueryFilter& filter, dtPolyRef& ref, Vector3& nearest) const;
    // Half extents for placing an agent, and for snapping a destination.
    [[nodiscard]] Vector3 PlacementExtents(float radius, float height) const;
    [[nodiscard]] Vector3 TargetExtents(float radius, float height) const;
    [[nodiscard]] int AreaOf(dtPolyRef ref) const;

    // Corners along a polygon corridor; the refs (when asked) are the polygon entered at
    // each corner. Area crossings add corners where the area changes.
    bool StraightPath(const Vector3& start, const Vector3& end, const dtPolyRef* polygons,
                      int count, std::vector<Vector3>& corners, std::vector<dtPolyRef>* refs,
                      bool areaCrossings) const;

    // Runs the tile cache until every requested obstacle change is in the polygons.
    void FlushTileCache();

private:
    std::shared_ptr<const NavMeshData> data_;
    RawCompressor compressor_;
    dtTileCacheAlloc allocator_;
    AreaFlagsProcess process_;
    std::unique_ptr<dtTileCache, DetourDeleter<dtTileCache, dtFreeTileCache>> tileCache_;
    std::unique_ptr<dtNavMesh, DetourDeleter<dtNavMesh, dtFreeNavMesh>> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter<dtNavMeshQuery, dtFreeNavMeshQuery>> query_;
    std::unique_ptr<dtCrowd, DetourDeleter<dtCrowd, dtFreeCrowd>> crowd_;
    int crowdCapacity_ = 0;
    std::array<float, kMaxAreas> costs_{};
    Vector3 boundsMin_;
    Vector3 boundsMax_;

    friend class engine::NavMeshWorld;
};

} // namespace navdetail
} // namespace engine
