/*
 * Answers queries on the current world's navigation mesh and keeps the table of area names that
 * all worlds share. A query first has pending mesh changes applied, then snaps its source point to
 * a polygon, because Detour searches start from a polygon reference and not from a free point.
 * Results go into a NavMeshHit that is reset at the start, so values of an earlier query don't
 * survive a failure. Where a world is needed and none is current, a fixed fallback is returned.
 * The debugging functions copy the mesh out, first as polygons and then as triangles.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshRuntime.h"
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <array>
#include <cfloat>

namespace engine {

using navdetail::NavMeshRuntime;
using navdetail::ToFloats;
using navdetail::ToVector;

namespace {

// The position in this array is the area number. Its size is also the first index that SetAreaName
// accepts and that ResetAreaNames clears, so a new entry moves both limits, but not the numbers in
// SetAreaName's error text.
constexpr std::array<const char*, 3> kBuiltInAreas = {"Walkable", "Not Walkable", "Jump"};

// Built on first use with kMaxAreas slots and never resized here, so an area number in range is a
// valid index. An empty string marks an area without a name.
std::vector<std::string>& AreaNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n(NavMeshWorld::kMaxAreas);
        std::copy(kBuiltInAreas.begin(), kBuiltInAreas.end(), n.begin());
        return n;
    }();
    return names;
}

// The current world's mesh with pending changes applied; null without one.
NavMeshRuntime* ReadyRuntime() {
    NavMeshWorld* nav = NavMeshWorld::Current();
    if (!nav) {
        return nullptr;
    }
    // Flush comes before the pointer is read, so that callers get the runtime that belongs to the
    // applied changes. It can be null even when a world exists, which is why callers test the
    // result.
    nav->Flush();
    return nav->runtime();
}

// Search box for queries whose caller gives no distance. It follows the agent size the mesh was
// built for, so a point counts as on the mesh only when it is near it at that scale.
Vector3 QueryExtents(const NavMeshRuntime& runtime) {
    const NavMeshBuildSettings& settings = runtime.data().buildSettings();
    return runtime.TargetExtents(settings.agentRadius, settings.agentHeight);
}

} // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    hit.position = Vector3::positiveInfinity;
    hit.distance = Mathf::Infinity;
    NavMeshRuntime* runtime = ReadyRuntime();
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // distances.
    if (!runtime || !(maxDistance > 0.0f)) {
        return false;
    }
    const dtQueryFilter filter = runtime->Filter(areaMask);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!runtime->FindNearest(sourcePosition, {maxDistance, maxDistance, maxDistance}, filter, ref,
                              nearest)) {
        return false;
    }
    // FindNearest searches a box, whose corners lie farther away than maxDistance. With
    // maxDistance 2, a point offset by (1.9, 0, 1.9) fits the box but is about 2.69 away, so it is
    // refused here.
    const float distance = Vector3::Distance(sourcePosition, nearest);
    if (distance > maxDistance) {
        return false;
    }
    hit.position = nearest;
    hit.normal = Vector3::up;
    hit.distance = distance;
    hit.mask = 1 << runtime->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path) {
    NavMeshWorld* nav = NavMeshWorld::Current();
    if (!nav) {
        path.ClearCorners();
        return false;
    }
    // PlanPath belongs to the world, so this method doesn't go through ReadyRuntime and has to
    // flush by itself before planning.
    nav->Flush();
    float start[3];
    float target[3];
    ToFloats(sourcePosition, start);
    ToFloats(targetPosition, target);
    return nav->PlanPath(start, target, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                      int areaMask) {
    // These values are the answer for a source off the mesh or a missing runtime: a line stopped
    // at its own start. Callers that take false as a clear way therefore don't get one by
    // accident.
    hit = NavMeshHit{};
    hit.position = sourcePosition;
    hit.hit = true;
    NavMeshRuntime* runtime = ReadyRuntime();
    if (!runtime) {
        return true;
    }
    const dtQueryFilter filter = runtime->Filter(areaMask);
    dtPolyRef ref = 0;
    Vector3 start;
    if (!runtime->FindNearest(sourcePosition, QueryExtents(*runtime), filter, ref, start)) {
        return true;
    }
    float startPos[3];
    float endPos[3];
    ToFloats(start, startPos);
    ToFloats(targetPosition, endPos);
    dtPolyRef visited[256];
    dtRaycastHit result{};
    result.path = visited;
    result.maxPath = 256;
    // An empty path is treated like a failure, because the code below reads the last visited
    // polygon at pathCount - 1.
    if (dtStatusFailed(runtime->query()->raycast(ref, startPos, endPos, &filter, 0, &result)) ||
        result.pathCount == 0) {
        hit.position = start;
        hit.mask = 1 << runtime->AreaOf(ref);
        return true;
    }
    const dtPolyRef last = visited[result.pathCount - 1];
    // Detour sets t to FLT_MAX when the ray reaches its end, otherwise to the fraction travelled
    // before the wall. From x = 0 to x = 8 with t = 0.25, the line stops at x = 2.
    const bool blocked = result.t <= 1.0f;
    Vector3 end =
        blocked ? Vector3::LerpUnclamped(start, targetPosition, result.t) : targetPosition;
    float endPoint[3];
    ToFloats(end, endPoint);
    // The ray ignores height, so the interpolated y may lie above or below the surface. The height
    // of the last polygon replaces it when available, and this must happen before the distance is
    // measured.
    float height = end.y;
    if (dtStatusSucceed(runtime->query()->getPolyHeight(last, endPoint, &height))) {
        end.y = height;
    }
    hit.position = end;
    hit.distance = Vector3::Distance(start, end);
    hit.mask = 1 << runtime->AreaOf(last);
    hit.hit = blocked;
    if (blocked) {
        hit.normal = ToVector(result.hitNormal);
    }
    return blocked;
}

bool NavMesh::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshRuntime* runtime = ReadyRuntime();
    if (!runtime) {
        return false;
    }
    const dtQueryFilter filter = runtime->Filter(areaMask);
    dtPolyRef ref = 0;
    Vector3 start;
    if (!runtime->FindNearest(sourcePosition, QueryExtents(*runtime), filter, ref, start)) {
        return false;
    }
    constexpr float searchRadius = 100.0f;
    float startPos[3];
    ToFloats(start, startPos);
    float distance = 0.0f;
    float position[3];
    float normal[3];
    // When no wall lies within the radius, Detour reports the radius itself as the distance.
    // Reaching searchRadius therefore means that no edge was found, and the hit stays reset.
    if (dtStatusFailed(runtime->query()->findDistanceToWall(ref, startPos, searchRadius, &filter,
                                                            &distance, position, normal)) ||
        distance >= searchRadius) {
        return false;
    }
    hit.position = ToVector(position);
    hit.normal = ToVector(normal);
    hit.distance = distance;
    // The area is that of the polygon under the source point, not one looked up at the edge.
    hit.mask = 1 << runtime->AreaOf(ref);
    hit.hit = true;
    return true;
}

// ---------------------------------------------------------------- areas

int NavMesh::GetAreaFromName(std::string_view areaName) {
    const auto& names = AreaNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Unnamed slots are skipped, otherwise an empty areaName would match the first of them
        // instead of giving -1. With duplicate names the lowest index wins.
        if (!names[i].empty() && names[i] == areaName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void NavMesh::SetAreaName(int area, std::string name) {
    if (area < static_cast<int>(kBuiltInAreas.size()) || area >= NavMeshWorld::kMaxAreas) {
        Log::Error("NavMesh.SetAreaName: areas 0 to 2 are built in and at most 16 exist");
        return;
    }
    AreaNames()[static_cast<std::size_t>(area)] = std::move(name);
}

std::vector<std::string> NavMesh::GetAreaNames() {
    // Returns a copy that includes the unnamed slots, so an index in it is still the area number.
    return AreaNames();
}

void NavMesh::ResetAreaNames() {
    auto& names = AreaNames();
    for (std::size_t i = kBuiltInAreas.size(); i < names.size(); ++i) {
        // The strings are emptied but the slots stay, since SetAreaName indexes the table without
        // growing it.
        names[i].clear();
    }
}

float NavMesh::GetAreaCost(int areaIndex) {
    NavMeshWorld* nav = NavMeshWorld::Current();
    return nav ? nav->GetAreaCost(areaIndex) : 1.0f;
}

void NavMesh::SetAreaCost(int areaIndex, float cost) {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) {
        nav->SetAreaCost(areaIndex, cost);
    }
}

// ---------------------------------------------------------------- mesh data

int NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
    NavMeshWorld* nav = NavMeshWorld::Current();
    // Without a world the data is not stored and the returned id is 0.
    return nav ? nav->AddData(std::move(data)) : 0;
}

void NavMesh::RemoveNavMeshData(int instanceId) {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) {
        nav->RemoveData(instanceId);
    }
}

void NavMesh::RemoveAllNavMeshData() {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) {
        nav->RemoveAllData();
    }
}

// ---------------------------------------------------------------- debugging

std::vector<NavMeshPolygon> NavMesh::DumpPolygons() {
    std::vector<NavMeshPolygon> polygons;
    NavMeshRuntime* runtime = ReadyRuntime();
    if (!runtime) {
        return polygons;
    }
    const dtNavMesh& mesh = *runtime->mesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Detour keeps a fixed pool of tile slots; a slot without a header holds no tile.
        if (!tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // The other polygon type is an off-mesh connection, a link between two points that has
            // no surface.
            if (poly.getType() != DT_POLYTYPE_GROUND) {
                continue;
            }
            NavMeshPolygon polygon;
            polygon.area = navdetail::FromPolyArea(poly.getArea());
            for (int v = 0; v < poly.vertCount; ++v) {
                // Polygon vertices are indices into the tile's float array, three floats per
                // vertex: index 5 starts at float 15.
                polygon.vertices.push_back(ToVector(&tile->verts[poly.verts[v] * 3]));
            }
            polygons.push_back(std::move(polygon));
        }
    }
    return polygons;
}

// Splits each polygon into a fan around its first vertex, which works because Detour polygons are
// convex. A polygon with four vertices at base 4 gives the triangles (4, 5, 6) and (4, 6, 7).
// Vertices are not shared between polygons, so base is the count before the polygon's own are
// added.
NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation result;
    for (const NavMeshPolygon& polygon : DumpPolygons()) {
        const int base = static_cast<int>(result.vertices.size());
        result.vertices.insert(result.vertices.end(), polygon.vertices.begin(),
                               polygon.vertices.end());
        for (int i = 1; i + 1 < static_cast<int>(polygon.vertices.size()); ++i) {
            result.indices.insert(result.indices.end(), {base, base + i, base + i + 1});
            result.areas.push_back(polygon.area);
        }
    }
    return result;
}

} // namespace engine
