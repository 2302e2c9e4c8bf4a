#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NavMeshData;

// The mesh as polygons, for debugging and tests.
struct NavMeshPolygon {
    std::vector<Vector3> vertices;
    int area = 0;
};

// The mesh as triangles: three indices per triangle and one area per triangle.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

// Queries on the current world's navigation mesh, and the project's navigation areas.
// Area masks have one bit per area (1 << area); 16 areas exist.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point on the mesh within maxDistance of sourcePosition.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Plans between two points near the mesh. False, with an invalid path, when either end
    // is off the mesh; a target that cannot be reached gives a partial path to the nearest
    // reachable point.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                              int areaMask, NavMeshPath& path);
    // Traces a line along the mesh surface; true when it stops at an edge before the target
    // (also when the source is off the mesh).
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition,
                        NavMeshHit& hit, int areaMask);
    // The nearest boundary edge of the mesh to a point on it.
    static bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);

    // ---- areas (project settings, shared by every world) ----
    // "Walkable" 0, "Not Walkable" 1, "Jump" 2; others as named. -1 for an unknown name.
    [[nodiscard]] static int GetAreaFromName(std::string_view areaName);
    static void SetAreaName(int area, std::string name);
    [[nodiscard]] static std::vector<std::string> GetAreaNames();
    // Back to the built-in areas only.
    static void ResetAreaNames();
    // Per world: the cost of walking one metre in the area (at least 1).
    [[nodiscard]] static float GetAreaCost(int areaIndex);
    static void SetAreaCost(int areaIndex, float cost);

    // ---- mesh data ----
    // Makes the data the current world's active mesh; returns an id for RemoveNavMeshData.
    static int AddNavMeshData(std::shared_ptr<const NavMeshData> data);
    static void RemoveNavMeshData(int instanceId);
    static void RemoveAllNavMeshData();

    // ---- debugging ----
    [[nodiscard]] static std::vector<NavMeshPolygon> DumpPolygons();
    [[nodiscard]] static NavMeshTriangulation CalculateTriangulation();
};

} // namespace engine
