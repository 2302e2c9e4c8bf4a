/*
 * Turns baked tile layers into live Detour objects and answers queries on them. Create must
 * succeed first: it fills a tile cache from the stored layers, builds the mesh polygons from that
 * cache and opens a query on the mesh. CreateCrowd and the query methods then work on those
 * objects. Game areas pass through ToPolyArea on the way into Detour and FromPolyArea on the way
 * out, and a filter takes its costs from costs_ at the moment it is configured.
 */
#include "engine/nav/NavMeshRuntime.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

namespace engine::navdetail {

namespace {

// Smallest number of bits that can index `value` items: 5 gives 3, since 4 < 5 <= 8. Both 0 and 1
// give 0.
[[nodiscard]] int CeilLog2(unsigned int value) {
    int bits = 0;
    while ((1u << bits) < value) {
        ++bits;
    }
    return bits;
}

// The polygon nearest to a point, preferring one the point stands over (within climb
// height), like Detour's own nearest search but over a box clipped to the mesh.
class NearestQuery final : public dtPolyQuery {
public:
    // Only the pointer to the centre is kept, so the caller's array must outlive the search.
    NearestQuery(const dtNavMeshQuery& query, const float* center)
        : query_(query), center_(center) {}

    // Detour may hand over the polygons in several batches, so the best one so far lives in the
    // members and carries over between calls.
    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        (void)polys;
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], center_, closest, &over);
            const float dx = center_[0] - closest[0];
            const float dy = center_[1] - closest[1];
            const float dz = center_[2] - closest[2];
            float d = 0.0f;
            if (over) {
                // Over the polygon, only height beyond the climb counts. With a climb of 0.4, a
                // point 0.3 above scores 0 and one 1.0 above scores 0.6 squared, 0.36. Elsewhere
                // the full squared distance is used.
                d = std::fabs(dy) - tile->header->walkableClimb;
                d = d > 0.0f ? d * d : 0.0f;
            } else {
                d = dx * dx + dy * dy + dz * dz;
            }
            // The strict comparison lets the first polygon win a tie, for example when several
            // score 0.
            if (d < bestDistance_) {
                bestDistance_ = d;
                bestRef_ = refs[i];
                std::memcpy(bestPoint_, closest, sizeof(bestPoint_));
            }
        }
    }

    // Stays 0 when no polygon was offered; point() means nothing then.
    [[nodiscard]] dtPolyRef ref() const { return bestRef_; }
    [[nodiscard]] const float* point() const { return bestPoint_; }

private:
    const dtNavMeshQuery& query_;
    const float* center_;
    float bestDistance_ = FLT_MAX;
    dtPolyRef bestRef_ = 0;
    float bestPoint_[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace

dtStatus RawCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                 unsigned char* compressed, const int maxCompressedSize,
                                 int* compressedSize) {
    // Checked before the copy, because the bytes are stored one for one and need as much room as
    // the input.
    if (bufferSize > maxCompressedSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus RawCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                   unsigned char* buffer, const int maxBufferSize,
                                   int* bufferSize) {
    if (compressedSize > maxBufferSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Called by the tile cache for each tile it builds, including rebuilds after carving, so the flags
// are made afresh from the areas every time.
void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                               unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Detour's own default walkable value is not a game area plus one, so it is mapped to area
        // 0 before the flag is derived.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = ToPolyArea(0);
        }
        // Area 3 is stored as 4 and gets flag 1 << 3 = 8, the bit an area mask uses for it.
        polyFlags[i] = static_cast<unsigned short>(1u << FromPolyArea(polyAreas[i]));
    }
}

// The order is fixed: the mesh is built from the tile cache, and the query needs the mesh. On
// false some objects may exist and others not, so the runtime must not be used.
bool NavMeshRuntime::Create(std::shared_ptr<const NavMeshData> data, int maxObstacles) {
    data_ = std::move(data);
    const NavMeshData& d = *data_;
    const NavMeshBuildSettings& settings = d.buildSettings();
    // At least one slot, so an empty bake does not ask Detour for zero tiles.
    const int layerCount = std::max(1, static_cast<int>(d.tileLayers().size()));

    dtTileCacheParams cacheParams{};
    ToFloats(d.origin(), cacheParams.orig);
    cacheParams.cs = d.cellSize();
    cacheParams.ch = d.cellHeight();
    cacheParams.width = d.tileSize();
    cacheParams.height = d.tileSize();
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentClimb;
    cacheParams.maxSimplificationError = d.maxSimplificationError();
    cacheParams.maxTiles = layerCount;
    cacheParams.maxObstacles = maxObstacles;
    tileCache_.reset(dtAllocTileCache());
    if (!tileCache_ ||
        dtStatusFailed(tileCache_->init(&cacheParams, &allocator_, &compressor_, &process_))) {
        Log::Error("NavMesh: the tile cache refused the navigation mesh data");
        return false;
    }

    // 32-bit polygon refs share 22 bits between tiles and polygons.
    const int tileBits = CeilLog2(static_cast<unsigned int>(layerCount));
    // 1000 layers need 10 tile bits and leave 12, or 4096 polygons a tile. More than 65536 layers
    // would leave fewer than 6 bits and are refused.
    const int polyBits = 22 - tileBits;
    if (polyBits < 6) {
        Log::Error("NavMesh: too many tiles in the navigation mesh data; bake with larger tiles");
        return false;
    }
    dtNavMeshParams meshParams{};
    ToFloats(d.origin(), meshParams.orig);
    // World size of a tile: 48 cells of 0.2 make 9.6 units. It must match the cache's grid, or
    // tiles would not meet at their borders.
    meshParams.tileWidth = static_cast<float>(d.tileSize()) * d.cellSize();
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&meshParams))) {
        Log::Error("NavMesh: Detour refused the navigation mesh parameters");
        return false;
    }

    // buildNavMeshTilesAt builds all layers at one x, z, so a column with three layers must appear
    // only once.
    std::set<std::pair<int, int>> columns;
    for (const NavMeshData::TileLayer& layer : d.tileLayers()) {
        const int size = static_cast<int>(layer.data.size());
        // The baked data is shared and immutable, while the cache takes ownership of its buffer
        // and frees it with dtFree, so each layer gets its own copy.
        auto* copy = static_cast<unsigned char*>(dtAlloc(layer.data.size(), DT_ALLOC_PERM));
        std::memcpy(copy, layer.data.data(), layer.data.size());
        if (dtStatusFailed(tileCache_->addTile(copy, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused tile was not taken over by the cache, so the copy is still ours to free.
            // The bake then loads with a gap there.
            dtFree(copy);
            Log::Error("NavMesh: a tile of the navigation mesh data is damaged");
            continue;
        }
        columns.insert({layer.x, layer.z});
    }
    for (const auto& [x, z] : columns) {
        tileCache_->buildNavMeshTilesAt(x, z, mesh_.get());
    }
    // The const reference is needed: on a non-const mesh getTile picks a private overload.
    const dtNavMesh& constMesh = *mesh_;
    for (int i = 0; i < constMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = constMesh.getTile(i);
        // The slot count is rounded up to a power of two, so unused slots with a null header are
        // normal.
        if (tile->header && tile->header->polyCount > meshParams.maxPolys) {
            Log::Error("NavMesh: a tile holds more polygons than the mesh can address; bake with "
                       "smaller tiles");
            return false;
        }
    }

    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::Error("NavMesh: could not make a navigation query");
        return false;
    }
    boundsMin_ = d.bounds().min();
    boundsMax_ = d.bounds().max();
    return true;
}

// Needs a successful Create, since it reads data_ and the crowd works on mesh_. Calling it again
// replaces the crowd, and the agents in the old one are lost.
bool NavMeshRuntime::CreateCrowd(int capacity) {
    crowd_.reset(dtAllocCrowd());
    // Largest agent radius the crowd is prepared for: a baked radius of 0.5 gives 2, one of 0.8
    // gives 3.2.
    const float maxRadius = std::max(2.0f, data_->buildSettings().agentRadius * 4.0f);
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_.get())) {
        Log::Error("NavMesh: could not make the agent crowd");
        crowd_.reset();
        crowdCapacity_ = 0;
        return false;
    }
    crowdCapacity_ = capacity;
    // Low, medium, good and high quality avoidance, from few samples to many.
    const unsigned char divisions[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // Starts from preset 0 to keep the fields not set here. The first round overwrites preset
        // 0 itself, which does no harm because every round sets the same four fields again.
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = divisions[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &params);
    }
    return true;
}

void NavMeshRuntime::ConfigureFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(MaskToFlags(areaMask));
    filter.setExcludeFlags(0);
    for (int area = 0; area < kMaxAreas; ++area) {
        // The cost index is the Detour area, so the cost of area 3 goes to slot 4 and that of
        // kNotWalkableArea to slot 0.
        filter.setAreaCost(ToPolyArea(area), costs_[static_cast<std::size_t>(area)]);
    }
}

dtQueryFilter NavMeshRuntime::Filter(int areaMask) const {
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    return filter;
}

// On false `ref` is 0 and `nearest` is left as it was.
bool NavMeshRuntime::FindNearest(const Vector3& position, const Vector3& halfExtents,
                                 const dtQueryFilter& filter, dtPolyRef& ref,
                                 Vector3& nearest) const {
    ref = 0;
    // NaN compares false with everything, so the empty-box test below could not be relied on to
    // stop it.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        return false;
    }
    // Clip the search box to the mesh: Detour walks every tile cell the box covers.
    const Vector3 low = Vector3::Max(position - halfExtents, boundsMin_ - Vector3::one);
    // With bounds 0 to 100 on x, a point at 98 and a half extent of 5, the box runs from 93 to
    // 101. A point at 110 gives 105 to 101, which is empty, and the search ends.
    const Vector3 high = Vector3::Min(position + halfExtents, boundsMax_ + Vector3::one);
    if (low.x > high.x || low.y > high.y || low.z > high.z) {
        return false;
    }
    float center[3];
    float extents[3];
    ToFloats((low + high) * 0.5f, center);
    ToFloats((high - low) * 0.5f, extents);
    float source[3];
    ToFloats(position, source);
    // Distances are measured from the asked position, not from the box centre, which clipping may
    // have moved (97 for the point at 98).
    NearestQuery search(*query_, source);
    query_->queryPolygons(center, extents, &filter, &search);
    if (search.ref() == 0) {
        return false;
    }
    ref = search.ref();
    nearest = ToVector(search.point());
    return true;
}

Vector3 NavMeshRuntime::PlacementExtents(float radius, float height) const {
    // A radius of 0.5 searches 1 unit sideways, one of 0.8 searches 1.6. TargetExtents reaches
    // twice as far.
    const float horizontal = std::max(1.0f, radius * 2.0f);
    return {horizontal, std::max(1.0f, height), horizontal};
}

Vector3 NavMeshRuntime::TargetExtents(float radius, float height) const {
    const float horizontal = std::max(2.0f, radius * 4.0f);
    return {horizontal, std::max(2.0f, height), horizontal};
}

int NavMeshRuntime::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) {
        // A stale or invalid ref reads as area 0, which callers cannot tell from a real area 0.
        return 0;
    }
    return FromPolyArea(poly->getArea());
}

bool NavMeshRuntime::StraightPath(const Vector3& start, const Vector3& end,
                                  const dtPolyRef* polygons, int count,
                                  std::vector<Vector3>& corners, std::vector<dtPolyRef>* refs,
                                  bool areaCrossings) const {
    // Cleared first, so a failed call never leaves the corners of an earlier path behind.
    corners.clear();
    if (refs) {
        refs->clear();
    }
    if (count <= 0) {
        return false;
    }
    float startPos[3];
    float endPos[3];
    ToFloats(start, startPos);
    ToFloats(end, endPos);
    float points[kMaxStraightPath * 3];
    unsigned char flags[kMaxStraightPath];
    dtPolyRef pointRefs[kMaxStraightPath];
    int pointCount = 0;
    const dtStatus status = query_->findStraightPath(
        startPos, endPos, polygons, count, points, flags, pointRefs, &pointCount, kMaxStraightPath,
        areaCrossings ? DT_STRAIGHTPATH_AREA_CROSSINGS : 0);
    // Running out of room is not a failure to Detour: a path with more than kMaxStraightPath
    // corners comes back cut short, and the result is still true.
    if (dtStatusFailed(status)) {
        return false;
    }
    corners.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        // Points are packed as three floats, so corner 2 starts at points[6].
        corners.push_back(ToVector(&points[i * 3]));
        if (refs) {
            refs->push_back(pointRefs[i]);
        }
    }
    return pointCount > 0;
}

void NavMeshRuntime::FlushTileCache() {
    bool upToDate = false;
    // Each update rebuilds a bounded number of tiles; a few hundred rounds cover any burst.
    for (int round = 0; round < 1024 && !upToDate; ++round) {
        // The flag turns true once no obstacle request or tile rebuild is waiting, which normally
        // ends the loop well before the cap.
        tileCache_->update(0.0f, mesh_.get(), &upToDate);
    }
}

} // namespace engine::navdetail
