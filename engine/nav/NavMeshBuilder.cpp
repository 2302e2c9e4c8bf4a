/*
 * Bakes placed geometry into tile layers for a Detour tile cache. Triangulate flattens the sources
 * into a triangle soup, a list of area volumes and a list of solids; BuildNavMeshData then marks
 * the gentle slopes, lays out the tile grid and sorts the triangles into tiles. BakeTile runs the
 * Recast steps for one tile, from voxels to layers, and may run on several threads at once. The
 * workers read the shared lists without a lock, so these must be complete before the first tile
 * starts. Hash digests the same settings and sources into one number without baking.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshRuntime.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {

namespace {

using navdetail::ToPolyArea;

// Atomic, so bakes running at the same time on different threads still get different ids. The
// first id handed out is 1.
std::atomic<std::uint64_t> nextDataId{1};

// "Not Walkable" surfaces are rasterised with an area above every real one, so that where
// they meet a walkable surface they win; they are cleared once the span filters have run.
constexpr unsigned char kBlockedArea = 62;

// The sources as one world-space triangle soup with an area per triangle.
struct TriangleSoup {
    // Three floats per vertex in world space, the flat layout Recast reads.
    std::vector<float> vertices;
    // Three vertex indices per triangle; triangle t starts at t * 3, while its area is areas[t]
    // and its bounds start at t * 4.
    std::vector<int> triangles;
    std::vector<unsigned char> areas; // polygon area ids
    std::vector<float> bounds;        // per triangle: min x, min z, max x, max z

    // Appends without looking for duplicates and returns the new vertex's index: with two vertices
    // stored, the push makes nine floats, and 9 / 3 - 1 gives 2.
    int AddVertex(const Vector3& v) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
        return static_cast<int>(vertices.size() / 3) - 1;
    }
    [[nodiscard]] Vector3 Vertex(int index) const {
        const auto i = static_cast<std::size_t>(index) * 3;
        return {vertices[i], vertices[i + 1], vertices[i + 2]};
    }
    void AddTriangle(int a, int b, int c, unsigned char area) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
        areas.push_back(area);
    }
    // Winds the triangle so that its normal points away from `inside`.
    void AddOutward(int a, int b, int c, const Vector3& inside, unsigned char area) {
        // Recast's slope test reads the direction of the normal, so a top face wound the wrong way
        // would count as a ceiling and never become walkable. Only the sign of the dot product
        // matters, hence no normalising. The reference point must lie within the shape; a triangle
        // with no area gives 0 and keeps its order.
        const Vector3 va = Vertex(a);
        const Vector3 normal = Vector3::Cross(Vertex(b) - va, Vertex(c) - va);
        const Vector3 centroid = (va + Vertex(b) + Vertex(c)) / 3.0f;
        if (Vector3::Dot(normal, centroid - inside) < 0.0f) {
            std::swap(b, c);
        }
        AddTriangle(a, b, c, area);
    }
};

// A modifier volume: a convex footprint and a height range painted with an area.
struct AreaVolume {
    // Corners in hull order; every corner carries minY as its y, because the height range is kept
    // apart in minY and maxY.
    std::vector<float> footprint; // x, y, z per corner
    float minY = 0.0f;
    float maxY = 0.0f;
    // World xz extent of the footprint, with which BakeTile skips volumes that miss a tile.
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    unsigned char area = 0;
};

// Adds the eight corners and twelve triangles of a box. Bits 0, 1 and 2 of a corner's number
// choose the positive side in x, y and z, so corner 5 (binary 101) is +x, -y, +z.
void AddBox(TriangleSoup& soup, const Matrix4x4& m, const Vector3& size, unsigned char area) {
    const Vector3 h = size * 0.5f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = soup.AddVertex(m.MultiplyPoint3x4(local));
    }
    // The box centre, seen from which all six faces point outward, also under a rotated or
    // mirrored transform. The face table therefore need not keep a consistent winding, only go
    // round each quad in order.
    const Vector3 inside = m.MultiplyPoint3x4(Vector3::zero);
    // Each face as a quad of corner indices.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        soup.AddOutward(corner[f[0]], corner[f[1]], corner[f[2]], inside, area);
        soup.AddOutward(corner[f[0]], corner[f[2]], corner[f[3]], inside, area);
    }
}

// A sphere of `radius` stretched along local y by `halfLength` (a capsule; 0 for a sphere).
void AddRounded(TriangleSoup& soup, const Matrix4x4& m, float radius, float halfLength,
                unsigned char area) {
    // Two hemispheres of nine rows each give 18 rows of 16 vertices. The equator appears twice:
    // for a capsule, rows 8 and 9 lie at +halfLength and -halfLength and the strip between them is
    // the cylinder wall; for a sphere they coincide and that strip has no area.
    constexpr int segments = 16;
    constexpr int rings = 8; // per hemisphere
    std::vector<int> rows;
    // For each row, the local height of the sphere centre it was made from; used below to find a
    // point inside the shape.
    std::vector<float> rowCentre;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        for (int r = 0; r <= rings; ++r) {
            // Top hemisphere from the pole down to the equator, then the bottom one.
            const float polar = hemisphere == 0
                                    ? Mathf::PI * 0.5f * static_cast<float>(r) / rings
                                    : Mathf::PI * 0.5f * (1.0f + static_cast<float>(r) / rings);
            const float centre = hemisphere == 0 ? halfLength : -halfLength;
            const float y = std::cos(polar) * radius + centre;
            const float ring = std::sin(polar) * radius;
            for (int s = 0; s < segments; ++s) {
                const float azimuth = Mathf::PI * 2.0f * static_cast<float>(s) / segments;
                rows.push_back(soup.AddVertex(
                    m.MultiplyPoint3x4({std::cos(azimuth) * ring, y, std::sin(azimuth) * ring})));
            }
            rowCentre.push_back(centre);
        }
    }
    const int rowCount = static_cast<int>(rowCentre.size());
    for (int r = 0; r + 1 < rowCount; ++r) {
        // Within a cap both rows share a centre, so the average is that cap's centre. For the
        // strip between the caps, +halfLength and -halfLength average to 0, the middle of the
        // shape.
        const float centre =
            (rowCentre[static_cast<std::size_t>(r)] + rowCentre[static_cast<std::size_t>(r + 1)]) *
            0.5f;
        const Vector3 inside = m.MultiplyPoint3x4({0.0f, centre, 0.0f});
        for (int s = 0; s < segments; ++s) {
            const int a = rows[static_cast<std::size_t>(r * segments + s)];
            // The modulo closes the ring: the last segment, 15, joins back to vertex 0 of the row.
            const int b = rows[static_cast<std::size_t>(r * segments + (s + 1) % segments)];
            const int c = rows[static_cast<std::size_t>((r + 1) * segments + s)];
            const int d = rows[static_cast<std::size_t>((r + 1) * segments + (s + 1) % segments)];
            // At the top pole the sine is 0 and the whole row falls on one point, so a and b are
            // equal and this triangle would be a sliver; only a, d, c is added there. The next
            // test drops the other triangle when the lower edge has collapsed.
            if (soup.Vertex(a) != soup.Vertex(b)) {
                soup.AddOutward(a, b, d, inside, area);
            }
            if (soup.Vertex(c) != soup.Vertex(d)) {
                soup.AddOutward(a, d, c, inside, area);
            }
        }
    }
}

// Appends a mesh with its own winding. Unlike the primitives it gets no outward test, since a mesh
// can be open and need not have an inside.
void AddMesh(TriangleSoup& soup, const Matrix4x4& m, const NavMeshBuildMesh& mesh,
             unsigned char area) {
    // Taken before the vertices are added, so that index 0 of the mesh becomes base in the soup.
    const int base = static_cast<int>(soup.vertices.size() / 3);
    for (const Vector3& v : mesh.vertices) {
        soup.AddVertex(m.MultiplyPoint3x4(v));
    }
    const int count = static_cast<int>(mesh.vertices.size());
    // A negative determinant means the transform mirrors the mesh, which turns every normal round;
    // swapping two corners turns it back, so a floor stays a floor.
    const bool mirrored = m.determinant() < 0.0f;
    // The bound ignores one or two left-over indices at the end of the list.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i];
        const int b = mesh.triangles[i + 1];
        const int c = mesh.triangles[i + 2];
        // A triangle that points outside the vertex list is dropped on its own; the rest of the
        // mesh is kept.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        if (mirrored) {
            soup.AddTriangle(base + a, base + c, base + b, area);
        } else {
            soup.AddTriangle(base + a, base + b, base + c, area);
        }
    }
}

// Convex hull of points in the xz plane (monotone chain).
std::vector<Vector3> HullXZ(std::vector<Vector3> points) {
    // The chain needs the points from left to right, with ties in x settled by z, so that equal
    // points end up next to each other.
    std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // Each of the two passes pushes a point at most once, so twice the point count is enough room
    // for hull[k++].
    std::vector<Vector3> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector3& p : points) {
        // Pops while the last corner does not turn strictly left. Testing for <= 0 also removes
        // points on a straight edge and duplicates: an upright box projects its eight corners onto
        // four places, each twice, and four corners remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The second pass walks back from right to left. The limit t keeps it from popping the corners
    // that the first pass settled.
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        const Vector3& p = points[i - 1];
        while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The second pass ends on the starting point again, so the last entry is dropped.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// Turns a modifier box into an upright prism: the hull of its corners seen from above, over their
// full height range. A tilted box therefore covers more than its own volume.
AreaVolume MakeVolume(const Matrix4x4& m, const Vector3& size, unsigned char area) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    AreaVolume volume;
    volume.area = area;
    volume.minY = Mathf::Infinity;
    volume.maxY = Mathf::NegativeInfinity;
    for (int i = 0; i < 8; ++i) {
        const Vector3 p =
            m.MultiplyPoint3x4({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        corners.push_back(p);
        volume.minY = std::min(volume.minY, p.y);
        volume.maxY = std::max(volume.maxY, p.y);
    }
    volume.minX = volume.minZ = Mathf::Infinity;
    volume.maxX = volume.maxZ = Mathf::NegativeInfinity;
    // Runs after all eight corners are seen, because each footprint corner stores the final minY.
    for (const Vector3& p : HullXZ(corners)) {
        volume.footprint.insert(volume.footprint.end(), {p.x, volume.minY, p.z});
        volume.minX = std::min(volume.minX, p.x);
        volume.maxX = std::max(volume.maxX, p.x);
        volume.minZ = std::min(volume.minZ, p.z);
        volume.maxZ = std::max(volume.maxZ, p.z);
    }
    return volume;
}

// A primitive is solid: the columns inside it are filled, so that the floor it stands on is
// covered and its inside never becomes walkable (its surfaces alone would leave a hollow).
struct SolidShape {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    Matrix4x4 worldToLocal;
    Vector3 half; // box half size; x radius and y half length for rounded shapes
    // World xz box round the shape; it may be wider than the shape, as ColumnRange decides each
    // column exactly.
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
};

// `half` holds the shape's parameters and `boxHalf` its local bounding box, whose corners give the
// world extent. They differ for a capsule: size (1, 2, 1) gives half (0.5, 0.5, 0), without the
// caps, but boxHalf (0.5, 1, 0.5).
SolidShape MakeSolid(NavMeshBuildSourceShape shape, const Matrix4x4& m, const Vector3& half,
                     const Vector3& boxHalf) {
    SolidShape solid;
    solid.shape = shape;
    solid.worldToLocal = m.inverse();
    solid.half = half;
    solid.minX = solid.minZ = Mathf::Infinity;
    solid.maxX = solid.maxZ = Mathf::NegativeInfinity;
    for (int i = 0; i < 8; ++i) {
        const Vector3 p =
            m.MultiplyPoint3x4({(i & 1) ? boxHalf.x : -boxHalf.x, (i & 2) ? boxHalf.y : -boxHalf.y,
                                (i & 4) ? boxHalf.z : -boxHalf.z});
        solid.minX = std::min(solid.minX, p.x);
        solid.maxX = std::max(solid.maxX, p.x);
        solid.minZ = std::min(solid.minZ, p.z);
        solid.maxZ = std::max(solid.maxZ, p.z);
    }
    return solid;
}

// Where the line origin + t * direction runs inside a sphere of radius r at the origin.
bool SphereRange(const Vector3& origin, const Vector3& direction, float r, float& low,
                 float& high) {
    // Solves a*t*t + 2*b*t + c = 0; keeping b at half its usual value removes the factors 4 and 2.
    // From the centre straight up with r = 0.5, a = 1, b = 0 and c = -0.25, so t runs from -0.5 to
    // 0.5.
    const float a = Vector3::Dot(direction, direction);
    const float b = Vector3::Dot(origin, direction);
    const float c = Vector3::Dot(origin, origin) - r * r;
    const float disc = b * b - a * c;
    // Tested before the square root and the division: a is 0 for a direction without length, and
    // disc is negative when the line misses. low and high are then left unchanged.
    if (a <= 0.0f || disc < 0.0f) {
        return false;
    }
    const float root = std::sqrt(disc);
    low = (-b - root) / a;
    high = (-b + root) / a;
    return true;
}

// The world heights at which the vertical line through (x, z) is inside the solid.
bool ColumnRange(const SolidShape& solid, float x, float z, float& low, float& high) {
    // The line is moved into local space instead of the solid into world space. The direction must
    // not be normalised: left as it is, t remains the world height, so every t found below is
    // already a result, also under a scaled transform.
    const Vector3 origin = solid.worldToLocal.MultiplyPoint3x4({x, 0.0f, z});
    const Vector3 direction = solid.worldToLocal.MultiplyVector(Vector3::up);
    low = Mathf::NegativeInfinity;
    high = Mathf::Infinity;
    if (solid.shape == NavMeshBuildSourceShape::Box) {
        // Cuts the line with one pair of faces after another, keeping the overlap. For an
        // unrotated unit box centred at height 1, local y starts at -1, so t runs from 0.5 to 1.5.
        for (int axis = 0; axis < 3; ++axis) {
            const float o = origin[axis];
            const float d = direction[axis];
            const float h = solid.half[axis];
            // The line runs parallel to these faces: it is either outside them for its whole
            // length or not limited by them, and dividing by d would be useless.
            if (std::fabs(d) < 1e-8f) {
                if (o < -h || o > h) {
                    return false;
                }
                continue;
            }
            float t0 = (-h - o) / d;
            float t1 = (h - o) / d;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            low = std::max(low, t0);
            high = std::min(high, t1);
        }
        return low < high;
    }
    // Sphere or capsule: a sphere swept along local y over +-half.y.
    const float r = solid.half.x;
    const float length = solid.half.y;
    bool any = false;
    float l = 0.0f;
    float h = 0.0f;
    low = Mathf::Infinity;
    high = Mathf::NegativeInfinity;
    // Takes the lowest and highest t over the two end spheres and the cylinder. One range is
    // enough because the shape is convex. With radius 0.5 and half length 0.5, the upright centre
    // column gets -1..0, 0..1 and -0.5..0.5, together -1..1.
    for (const float end : {-length, length}) {
        if (SphereRange(origin - Vector3{0.0f, end, 0.0f}, direction, r, l, h)) {
            low = std::min(low, l);
            high = std::max(high, h);
            any = true;
        }
        // A sphere has both ends at its centre, so the second pass would repeat the first.
        if (length <= 0.0f) {
            break;
        }
    }
    if (length > 0.0f) {
        // The cylinder between the caps: inside the radius in local xz and within the length.
        const Vector3 o{origin.x, 0.0f, origin.z};
        // Without y the sphere test becomes a circle test across the axis, which gives the range
        // inside an endless cylinder.
        const Vector3 d{direction.x, 0.0f, direction.z};
        float c0 = Mathf::NegativeInfinity;
        float c1 = Mathf::Infinity;
        bool radial = true;
        if (d.sqrMagnitude() > 1e-12f) {
            radial = SphereRange(o, d, r, c0, c1);
        } else if (o.sqrMagnitude() > r * r) {
            radial = false;
        }
        if (radial) {
            if (std::fabs(direction.y) > 1e-8f) {
                float t0 = (-length - origin.y) / direction.y;
                float t1 = (length - origin.y) / direction.y;
                if (t0 > t1) {
                    std::swap(t0, t1);
                }
                c0 = std::max(c0, t0);
                c1 = std::min(c1, t1);
            } else if (std::fabs(origin.y) > length) {
                c1 = c0 - 1.0f;
            }
            if (c0 < c1) {
                low = std::min(low, c0);
                high = std::max(high, c1);
                any = true;
            }
        }
    }
    return any && low < high;
}

// Fills the columns of a solid with unwalkable spans. When rcAddSpan merges spans whose tops
// differ by at most mergeThreshold, the higher area wins, and RC_NULL_AREA is the lowest. The
// solid's own walkable top thus keeps its area, while a floor deeper inside is swallowed.
void FillSolid(const SolidShape& solid, rcHeightfield& hf, int mergeThreshold, rcContext& context) {
    const int x0 = std::max(0, static_cast<int>(std::floor((solid.minX - hf.bmin[0]) / hf.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((solid.minZ - hf.bmin[2]) / hf.cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>((solid.maxX - hf.bmin[0]) / hf.cs));
    const int z1 = std::min(hf.height - 1, static_cast<int>((solid.maxZ - hf.bmin[2]) / hf.cs));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // A column is tested at the centre of its cell, so a solid that only touches a cell's
            // edge does not fill it.
            const float wx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float wz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            float low = 0.0f;
            float high = 0.0f;
            if (!ColumnRange(solid, wx, wz, low, high)) {
                continue;
            }
            // Rounds outward to whole voxels. With ch = 0.1, a range from 0.25 to 0.52 above the
            // grid floor gives 2 and 6.
            const float bottom = std::floor((low - hf.bmin[1]) / hf.ch);
            const float top = std::ceil((high - hf.bmin[1]) / hf.ch);
            // The column lies wholly below or above what the heightfield can store. This check and
            // the clamps below keep the values within range of the unsigned short casts.
            if (top < 0.0f || bottom > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
                continue;
            }
            const auto smin = static_cast<unsigned short>(std::max(0.0f, bottom));
            const auto smax = static_cast<unsigned short>(
                std::min(static_cast<float>(RC_SPAN_MAX_HEIGHT), std::max(top, bottom + 1.0f)));
            rcAddSpan(&context, hf, x, z, smin, smax, RC_NULL_AREA, mergeThreshold);
        }
    }
}

// One NaN or infinity would spread through the bounds into the grid size and into the casts that
// choose tiles, so a single bad source could spoil the whole bake.
[[nodiscard]] bool Finite(const Matrix4x4& m, const Vector3& size) {
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m[i])) {
            return false;
        }
    }
    return std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
}

void Triangulate(std::span<const NavMeshBuildSource> sources, TriangleSoup& soup,
                 std::vector<AreaVolume>& volumes, std::vector<SolidShape>& solids) {
    for (const NavMeshBuildSource& source : sources) {
        if (!Finite(source.transform, source.size)) {
            Log::Warning("NavMeshBuilder: a source with a non-finite transform or size is "
                         "left out");
            continue;
        }
        // Not-walkable sources bypass ToPolyArea, because their area has to rank above the real
        // ones until BakeTile clears it.
        const unsigned char area =
            source.area == navdetail::kNotWalkableArea ? kBlockedArea : ToPolyArea(source.area);
        // A primitive of negative size covers the same space as its positive twin, and the range
        // tests in ColumnRange need half sizes that are not negative.
        const Vector3 size{std::fabs(source.size.x), std::fabs(source.size.y),
                           std::fabs(source.size.z)};
        switch (source.shape) {
        case NavMeshBuildSourceShape::Box:
            AddBox(soup, source.transform, size, area);
            // Primitives are added twice: as triangles, whose area makes the surface walkable, and
            // as a solid, which fills the inside.
            solids.push_back(MakeSolid(source.shape, source.transform, size * 0.5f, size * 0.5f));
            break;
        case NavMeshBuildSourceShape::Sphere: {
            const float radius = size.x * 0.5f;
            AddRounded(soup, source.transform, radius, 0.0f, area);
            solids.push_back(MakeSolid(source.shape, source.transform, {radius, 0.0f, 0.0f},
                                       Vector3::one * radius));
            break;
        }
        case NavMeshBuildSourceShape::Capsule: {
            // The wider of x and z sets the radius, and the caps are taken off the height: (1, 2,
            // 1) gives radius 0.5 and half length 0.5. A capsule shorter than its diameter is
            // clamped to half length 0, a sphere.
            const float radius = std::max(size.x, size.z) * 0.5f;
            const float halfLength = std::max(0.0f, size.y * 0.5f - radius);
            AddRounded(soup, source.transform, radius, halfLength, area);
            solids.push_back(MakeSolid(source.shape, source.transform, {radius, halfLength, 0.0f},
                                       {radius, halfLength + radius, radius}));
            break;
        }
        case NavMeshBuildSourceShape::Mesh:
            if (source.sourceObject) {
                AddMesh(soup, source.transform, *source.sourceObject, area);
            }
            break;
        case NavMeshBuildSourceShape::ModifierBox:
            volumes.push_back(MakeVolume(source.transform, size, area));
            break;
        }
    }
    // Done once after all sources are in; BuildNavMeshData uses these boxes to sort triangles into
    // tiles.
    soup.bounds.reserve(soup.areas.size() * 4);
    for (std::size_t t = 0; t < soup.areas.size(); ++t) {
        float minX = Mathf::Infinity, minZ = Mathf::Infinity;
        float maxX = Mathf::NegativeInfinity, maxZ = Mathf::NegativeInfinity;
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = soup.Vertex(soup.triangles[t * 3 + static_cast<std::size_t>(k)]);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        soup.bounds.insert(soup.bounds.end(), {minX, minZ, maxX, maxZ});
    }
}

// Everything one tile needs, shared read-only by the workers.
struct BakeJob {
    // These three pointers borrow locals of BuildNavMeshData, which joins its workers before it
    // returns.
    const TriangleSoup* soup = nullptr;
    const std::vector<AreaVolume>* volumes = nullptr;
    const std::vector<SolidShape>* solids = nullptr;
    // Tile (x, z) is entry z * tilesX + x. A triangle near an edge is listed in several tiles.
    std::vector<std::vector<int>> tileTriangles; // per tile: triangle indices
    // A template: BakeTile copies it and sets the bounds of its own tile.
    rcConfig config{};
    float origin[3] = {0, 0, 0};
    float top = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
};

// The free function is part of the type, so each early return in BakeTile releases the Recast
// objects made so far.
template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};

// Bakes one tile and returns one entry per layer. If a Recast step it depends on fails, the result
// is empty, just as for a tile without triangles, and the caller is not told the difference.
std::vector<NavMeshData::TileLayer> BakeTile(const BakeJob& job, int tx, int tz, rcContext& context,
                                             navdetail::RawCompressor& compressor) {
    std::vector<NavMeshData::TileLayer> out;
    const std::vector<int>& tris =
        job.tileTriangles[static_cast<std::size_t>(tz * job.tilesX + tx)];
    if (tris.empty()) {
        return out;
    }
    rcConfig cfg = job.config;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The grid reaches one border beyond the tile on each side, so that erosion and the filters
    // see the geometry next door and neighbouring tiles agree along their common edge.
    cfg.bmin[0] = job.origin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = job.origin[1];
    cfg.bmin[2] = job.origin[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = job.origin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = job.top;
    cfg.bmax[2] = job.origin[2] + static_cast<float>(tz + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>> solid(
        rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        return out;
    }
    const TriangleSoup& soup = *job.soup;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(tris.size() * 3);
    areas.reserve(tris.size());
    // Only the indices are gathered per tile; they still refer to the full vertex array, so
    // nothing is renumbered.
    for (int t : tris) {
        const auto index = static_cast<std::size_t>(t);
        indices.insert(indices.end(), {soup.triangles[index * 3], soup.triangles[index * 3 + 1],
                                       soup.triangles[index * 3 + 2]});
        areas.push_back(soup.areas[index]);
    }
    if (!rcRasterizeTriangles(&context, soup.vertices.data(),
                              static_cast<int>(soup.vertices.size() / 3), indices.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        return out;
    }
    // Comes after the triangles: a merged span takes over the area of a span it reaches, so with
    // the solid already in place a floor inside it could hand its area to the solid's top.
    for (const SolidShape& shape : *job.solids) {
        if (shape.maxX >= cfg.bmin[0] && shape.minX <= cfg.bmax[0] && shape.maxZ >= cfg.bmin[2] &&
            shape.minZ <= cfg.bmax[2]) {
            FillSolid(shape, *solid, cfg.walkableClimb, context);
        }
    }
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);
    // The low-obstacle filter can make an unwalkable span walkable when it lies within climb
    // height of a walkable one. Blocked spans must keep a non-null area until then, but lose it
    // before the compact field is built.
    for (int column = 0; column < solid->width * solid->height; ++column) {
        for (rcSpan* span = solid->spans[column]; span; span = span->next) {
            if (span->area == kBlockedArea) {
                span->area = RC_NULL_AREA;
            }
        }
    }

    std::unique_ptr<rcCompactHeightfield,
                    RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>
        compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                   *compact)) {
        return out;
    }
    solid.reset();
    // Takes the agent radius off every walkable edge, so that the agent's centre can later be
    // handled as a point.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) {
        return out;
    }
    // Painted after erosion, so a volume's outline is not widened by the agent radius. Spans that
    // are already unwalkable stay so.
    for (const AreaVolume& volume : *job.volumes) {
        if (volume.maxX < cfg.bmin[0] || volume.minX > cfg.bmax[0] || volume.maxZ < cfg.bmin[2] ||
            volume.minZ > cfg.bmax[2]) {
            continue;
        }
        rcMarkConvexPolyArea(&context, volume.footprint.data(),
                             static_cast<int>(volume.footprint.size() / 3), volume.minY,
                             volume.maxY, volume.area, *compact);
    }
    // Drop islands smaller than the minimum region area (regions touching the tile border
    // are kept: they may continue in the next tile).
    if (cfg.minRegionArea > 0 && rcBuildRegionsMonotone(&context, *compact, cfg.borderSize,
                                                        cfg.minRegionArea, cfg.mergeRegionArea)) {
        for (int i = 0; i < compact->spanCount; ++i) {
            if (compact->spans[i].reg == 0) {
                compact->areas[i] = RC_NULL_AREA;
            }
        }
    }

    std::unique_ptr<rcHeightfieldLayerSet,
                    RecastDeleter<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>
        layers(rcAllocHeightfieldLayerSet());
    if (!rcBuildHeightfieldLayers(&context, *compact, cfg.borderSize, cfg.walkableHeight,
                                  *layers)) {
        return out;
    }
    // Floors above one another end up in separate layers, each stored as its own tile entry.
    // Detour's second grid axis is world z, hence ty = tz and the same for miny and maxy.
    for (int i = 0; i < layers->nlayers && i < 255; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
        std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
        // Layers exclude the border, so they are as wide as the tile, and EffectiveTileSize's
        // limit of 255 makes that fit into a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        // A layer that cannot be built is skipped and the others are kept. The buffer comes from
        // Detour's allocator, so it is copied and then released with dtFree.
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &dataSize))) {
            continue;
        }
        NavMeshData::TileLayer tile;
        tile.x = tx;
        tile.z = tz;
        tile.layer = i;
        tile.data.assign(data, data + dataSize);
        dtFree(data);
        out.push_back(std::move(tile));
    }
    return out;
}

// The FNV-1a step, xor and then multiply, byte by byte; the result depends on the order of the
// bytes as well as on their values.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// Hashes the bytes in memory, not the value: 0.0f and -0.0f compare equal but hash differently,
// and padding bytes in T would count too.
template <class T> void HashValue(std::uint64_t& hash, const T& value) {
    HashBytes(hash, &value, sizeof(T));
}

} // namespace

std::shared_ptr<NavMeshData>
NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                 std::span<const NavMeshBuildSource> sources) {
    return BuildNavMeshData(settings, sources, Bounds());
}

// Returns null for unusable settings or too many tiles. A scene without geometry is no error and
// yields data without layers. Bounds with no extent in x or z are replaced by those of the
// sources, and bounds without height get theirs from the vertices.
std::shared_ptr<NavMeshData>
NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                 std::span<const NavMeshBuildSource> sources,
                                 const Bounds& bounds) {
    const float cs = settings.EffectiveVoxelSize();
    // Written as negated comparisons because every comparison with NaN is false, so NaN is
    // rejected too.
    if (!(settings.agentRadius > 0.0f) || !(settings.agentHeight > 0.0f) ||
        !(settings.agentClimb >= 0.0f) || !(cs > 0.0f) || !std::isfinite(cs) ||
        !(settings.agentSlope >= 0.0f && settings.agentSlope <= 90.0f)) {
        Log::Error("NavMeshBuilder: agent radius, height and voxel size must be positive, climb "
                   "not negative and slope within 0..90 degrees");
        return nullptr;
    }
    auto data = std::make_shared<NavMeshData>();
    data->settings_ = settings;
    data->id_ = nextDataId.fetch_add(1);

    TriangleSoup soup;
    std::vector<AreaVolume> volumes;
    std::vector<SolidShape> solids;
    Triangulate(sources, soup, volumes, solids);
    const int triangleCount = static_cast<int>(soup.areas.size());
    const int vertexCount = static_cast<int>(soup.vertices.size() / 3);

    // Walkable triangles get their source's area; the rest none.
    std::vector<unsigned char> walkable(soup.areas.size(), RC_NULL_AREA);
    rcContext context(false);
    rcMarkWalkableTriangles(&context, settings.agentSlope, soup.vertices.data(), vertexCount,
                            soup.triangles.data(), triangleCount, walkable.data());
    // Triangles that are too steep, or face down, lose their area but stay in the soup, since they
    // still obstruct the space they pass through.
    for (std::size_t t = 0; t < walkable.size(); ++t) {
        soup.areas[t] = walkable[t] == RC_WALKABLE_AREA ? soup.areas[t] : RC_NULL_AREA;
    }

    Vector3 low = bounds.min();
    Vector3 high = bounds.max();
    const bool useSourceBounds = bounds.size().x <= 0.0f || bounds.size().z <= 0.0f;
    if (useSourceBounds) {
        // Modifier boxes add no vertices, so a scene made only of them also ends here, with the
        // grid sizes set but no tiles.
        if (vertexCount == 0) {
            data->cellSize_ = cs;
            data->cellHeight_ = cs * 0.5f;
            data->tileSize_ = settings.EffectiveTileSize();
            return data;
        }
        float bmin[3];
        float bmax[3];
        rcCalcBounds(soup.vertices.data(), vertexCount, bmin, bmax);
        low = navdetail::ToVector(bmin);
        high = navdetail::ToVector(bmax);
    }
    if (useSourceBounds || bounds.size().y <= 0.0f) {
        float minY = Mathf::Infinity;
        float maxY = Mathf::NegativeInfinity;
        for (int i = 0; i < vertexCount; ++i) {
            minY = std::min(minY, soup.vertices[static_cast<std::size_t>(i) * 3 + 1]);
            maxY = std::max(maxY, soup.vertices[static_cast<std::size_t>(i) * 3 + 1]);
        }
        low.y = vertexCount > 0 ? minY : 0.0f;
        high.y = vertexCount > 0 ? maxY : 0.0f;
    }
    // Leaves room for an agent to stand on the highest surface and a margin under the lowest. Both
    // end up in the stored bounds and origin.
    high.y += settings.agentHeight;
    low.y -= 1.0f;

    const int tileSize = settings.EffectiveTileSize();
    const float tileWorld = static_cast<float>(tileSize) * cs;
    // Kept as doubles so that the product cannot overflow before the check. A 50 m side with tiles
    // of 21.33 m gives 2.34, so 3 tiles.
    const double tilesX = std::ceil((high.x - low.x) / tileWorld);
    const double tilesZ = std::ceil((high.z - low.z) / tileWorld);
    if (!(tilesX * tilesZ <= 65536.0)) {
        Log::Error("NavMeshBuilder: the baked area needs more than 65536 tiles; use larger "
                   "voxels or tiles");
        return nullptr;
    }

    BakeJob job;
    job.soup = &soup;
    job.volumes = &volumes;
    job.solids = &solids;
    // An area without width still gets one tile.
    job.tilesX = std::max(1, static_cast<int>(tilesX));
    job.tilesZ = std::max(1, static_cast<int>(tilesZ));
    navdetail::ToFloats(low, job.origin);
    job.top = high.y;

    rcConfig& cfg = job.config;
    cfg.cs = cs;
    cfg.ch = cs * 0.5f;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the real one. With the defaults, cs is 1/6 and ch 1/12: height 24, climb 9,
    // radius 3. Recast needs a height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // From square metres to cells: 2 square metres at a voxel of 1/6 are about 72 cells.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, settings.minRegionArea) / (cs * cs));
    cfg.mergeRegionArea = 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = tileSize;
    // Erosion looks one radius beyond the tile's edge, and three more cells give the later steps
    // room. With the defaults the border is 6 and the grid 128 + 12 = 140 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // Walkable triangles (and every triangle that may block them) by tile, border included.
    job.tileTriangles.resize(static_cast<std::size_t>(job.tilesX * job.tilesZ));
    const float border = static_cast<float>(cfg.borderSize) * cs;
    // Puts a triangle into each tile whose bordered area its box touches. With tiles of 21.33 m, a
    // border of 1 m and low.x = 0, a triangle from x = 20.5 to 20.8 gives floor(19.5 / 21.33) = 0
    // and floor(21.8 / 21.33) = 1, so both tiles get it. One outside the grid gives an empty
    // range.
    for (int t = 0; t < triangleCount; ++t) {
        const float* b = &soup.bounds[static_cast<std::size_t>(t) * 4];
        const int x0 =
            std::max(0, static_cast<int>(std::floor((b[0] - border - low.x) / tileWorld)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((b[1] - border - low.z) / tileWorld)));
        const int x1 = std::min(job.tilesX - 1,
                                static_cast<int>(std::floor((b[2] + border - low.x) / tileWorld)));
        const int z1 = std::min(job.tilesZ - 1,
                                static_cast<int>(std::floor((b[3] + border - low.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                job.tileTriangles[static_cast<std::size_t>(z * job.tilesX + x)].push_back(t);
            }
        }
    }

    // Tiles are independent: bake them on worker threads, collect them in tile order.
    const int tileCount = job.tilesX * job.tilesZ;
    // One slot per tile, sized in advance. Each worker writes only to the slots it drew, so no
    // lock is needed and the vector never moves.
    std::vector<std::vector<NavMeshData::TileLayer>> results(static_cast<std::size_t>(tileCount));
    std::atomic<int> next{0};
    auto work = [&] {
        // Each worker has its own context and compressor, so no two tiles use the same one at a
        // time.
        rcContext workerContext(false);
        navdetail::RawCompressor compressor;
        // fetch_add hands out every tile number exactly once. It splits back into coordinates:
        // with tilesX = 3, number 5 is x = 2, z = 1.
        for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
            results[static_cast<std::size_t>(i)] =
                BakeTile(job, i % job.tilesX, i / job.tilesX, workerContext, compressor);
        }
    };
    // hardware_concurrency may return 0 when it is unknown; the clamp turns that into one worker.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    if (workers == 1 || tileCount < 4) {
        work();
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < std::min(workers, tileCount); ++i) {
            threads.emplace_back(work);
        }
        // The join must come before the results are read and before the soup and job, which the
        // workers refer to, go out of scope.
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    // Collected by tile number, not by finishing time, so the order of the layers does not depend
    // on the threads.
    for (auto& tileLayers : results) {
        for (auto& layer : tileLayers) {
            data->layers_.push_back(std::move(layer));
        }
    }

    data->bounds_.SetMinMax(low, high);
    // The same corner the tiles were baked from: tile (x, z) begins at this point plus x and z
    // times the tile edge.
    data->origin_ = low;
    data->cellSize_ = cs;
    data->cellHeight_ = cfg.ch;
    data->tileSize_ = tileSize;
    data->tilesX_ = job.tilesX;
    data->tilesZ_ = job.tilesZ;
    data->maxSimplificationError_ = cfg.maxSimplificationError;
    return data;
}

// Gives equal input the same number. The order of the sources counts, and bounds passed to a bake
// are not included, so a caller that uses them has to compare those itself.
std::uint64_t NavMeshBuilder::Hash(const NavMeshBuildSettings& settings,
                                   std::span<const NavMeshBuildSource> sources) {
    std::uint64_t hash = 14695981039346656037ull;
    HashValue(hash, settings.agentRadius);
    HashValue(hash, settings.agentHeight);
    HashValue(hash, settings.agentSlope);
    HashValue(hash, settings.agentClimb);
    HashValue(hash, settings.minRegionArea);
    // Hashes the effective values, so changing voxelSize or tileSize while its override is off
    // leaves the hash as it was.
    HashValue(hash, settings.EffectiveVoxelSize());
    HashValue(hash, settings.EffectiveTileSize());
    for (const NavMeshBuildSource& source : sources) {
        HashValue(hash, source.shape);
        HashValue(hash, source.area);
        for (int i = 0; i < 16; ++i) {
            HashValue(hash, source.transform[i]);
        }
        HashValue(hash, source.size);
        // Hashes the mesh's contents rather than its pointer: two equal copies agree, and a mesh
        // edited in place gives a new hash.
        if (source.shape == NavMeshBuildSourceShape::Mesh && source.sourceObject) {
            const NavMeshBuildMesh& mesh = *source.sourceObject;
            HashBytes(hash, mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
            HashBytes(hash, mesh.triangles.data(), mesh.triangles.size() * sizeof(int));
        }
    }
    return hash;
}

} // namespace engine
