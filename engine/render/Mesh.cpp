/*
 * Builds the primitive meshes and manages a mesh's vertex attributes, triangles and normals. The
 * shape functions feed corners to a MeshBuilder, which fixes the winding and then moves its arrays
 * into a new Mesh. Positions and triangles go to the base geometry, while normals, tangents, uvs
 * and colours are kept here and must match the vertex count. Each mutator raises changeCount_, so
 * a reader can notice an edit by comparing counts.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {

// An empty attribute means the mesh does not have it, so that is left alone. A wrong length can no
// longer be paired with the vertices, and the attribute is removed whole.
template <class T> void DropIfMismatched(std::vector<T>& attribute, std::size_t count) {
    if (!attribute.empty() && attribute.size() != count) {
        attribute.clear();
    }
}

// Collects vertices with normals and uvs, and orients every triangle so that it is
// clockwise seen from the side its vertex normals point to (the engine's front face).
class MeshBuilder {
public:
    // Adds to the three arrays together so that one index fits them all, and returns that index
    // for use in Triangle and Quad.
    int Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }

    // The cross product gives the side the current order faces, and a negative dot product means
    // it is opposite to the normals. With normals up, (0,0,0), (1,0,0), (0,0,1) has a cross
    // product of (0,-1,0) and a dot of -3, so b and c are swapped. Shapes can therefore list
    // corners in either direction.
    void Triangle(int a, int b, int c) {
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(face, wanted) < 0.0f) {
            std::swap(b, c);
        }
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    }

    // The corners must go round the edge in order, because the square is split along the diagonal
    // from a to c.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // The arrays are moved out, so a builder makes one mesh. Its triangles all go into a single
    // submesh.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
};

constexpr int kSegments = 24; // around the y axis
// Must stay even: kRings / 2 is taken as the equator, where a capsule is split.
constexpr int kRings = 16;    // pole to pole on a sphere

std::shared_ptr<Mesh> BuildCube() {
    MeshBuilder b;
    const std::array<Vector3, 6> normals = {Vector3::right, Vector3::left,    Vector3::up,
                                            Vector3::down,  Vector3::forward, Vector3::back};
    // Each face gets four vertices of its own, 24 in total, because a corner shared by three faces
    // would need three normals.
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = Mathf::Abs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5f;
        const int a = b.Vertex(centre - u * 0.5f - v * 0.5f, n, {0.0f, 0.0f});
        const int c1 = b.Vertex(centre + u * 0.5f - v * 0.5f, n, {1.0f, 0.0f});
        const int c2 = b.Vertex(centre + u * 0.5f + v * 0.5f, n, {1.0f, 1.0f});
        const int d = b.Vertex(centre - u * 0.5f + v * 0.5f, n, {0.0f, 1.0f});
        b.Quad(a, c1, c2, d);
    }
    return b.Build("Cube");
}

// A sphere of the given radius whose two halves are pushed apart by halfHeight along y
// (0 for a sphere; a capsule otherwise).
std::shared_ptr<Mesh> BuildRoundShape(std::string name, float radius, float halfHeight) {
    MeshBuilder b;
    // Ring r runs from the top pole (0) to the bottom pole (kRings); a capsule repeats the
    // equator so that the straight part has its own vertices.
    std::vector<std::vector<int>> rings;
    // Polar is the angle from the top, so the unit vector n serves as both direction and normal.
    // The offset moves the position alone, which keeps the capsule's normals those of a sphere.
    auto addRing = [&](float polar, float yOffset, float v) {
        std::vector<int> ring;
        const float y = Mathf::Cos(polar);
        const float s = Mathf::Sin(polar);
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int i = 0; i <= kSegments; ++i) {
            const float azimuth = Mathf::PI * 2.0f * static_cast<float>(i) / kSegments;
            const Vector3 n{s * Mathf::Cos(azimuth), y, s * Mathf::Sin(azimuth)};
            ring.push_back(b.Vertex(n * radius + Vector3(0.0f, yOffset, 0.0f), n,
                                    {static_cast<float>(i) / kSegments, v}));
        }
        rings.push_back(std::move(ring));
    };
    // The full height, 1 for the sphere and 2 for the capsule, used to scale v from 0 at the
    // bottom to 1 at the top.
    const float total = 2.0f * (radius + halfHeight);
    for (int r = 0; r <= kRings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / kRings;
        const bool upper = r <= kRings / 2;
        const float yOffset = upper ? halfHeight : -halfHeight;
        const float y = Mathf::Cos(polar) * radius + yOffset;
        addRing(polar, yOffset, (y + radius + halfHeight) / total);
        // The second equator ring belongs to the lower half. For the capsule the first lies at y =
        // 0.5 with v = 0.75 and this one at y = -0.5 with v = 0.25. A sphere skips it, as both
        // rings would coincide.
        if (halfHeight > 0.0f && r == kRings / 2) {
            addRing(polar, -halfHeight, (radius) / total);
        }
    }
    // Joins each ring to the next. The count comes from rings, not kRings, because a capsule has
    // one ring more.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < kSegments; ++i) {
            const int a = rings[r][i];
            const int c = rings[r][i + 1];
            const int d = rings[r + 1][i + 1];
            const int e = rings[r + 1][i];
            // At a pole the whole ring is one point, so half of each quad would have no area. The
            // top row leaves out c, which coincides with a, and the bottom row leaves out d, which
            // coincides with e.
            if (r == 0) {
                b.Triangle(a, d, e);
            } else if (r + 2 == rings.size()) {
                b.Triangle(a, c, e);
            } else {
                b.Quad(a, c, d, e);
            }
        }
    }
    return b.Build(std::move(name));
}

// The wall and the caps do not share vertices: the wall's normals point outwards and the caps'
// along y, which keeps the rims sharp when lit.
std::shared_ptr<Mesh> BuildCylinder() {
    MeshBuilder b;
    constexpr float radius = 0.5f;
    constexpr float halfHeight = 1.0f;
    std::vector<int> top;
    std::vector<int> bottom;
    for (int i = 0; i <= kSegments; ++i) {
        const float azimuth = Mathf::PI * 2.0f * static_cast<float>(i) / kSegments;
        const Vector3 n{Mathf::Cos(azimuth), 0.0f, Mathf::Sin(azimuth)};
        const float u = static_cast<float>(i) / kSegments;
        top.push_back(b.Vertex(n * radius + Vector3(0.0f, halfHeight, 0.0f), n, {u, 1.0f}));
        bottom.push_back(b.Vertex(n * radius - Vector3(0.0f, halfHeight, 0.0f), n, {u, 0.0f}));
    }
    for (int i = 0; i < kSegments; ++i) {
        b.Quad(top[i], top[i + 1], bottom[i + 1], bottom[i]);
    }
    // Runs once for the top and once for the bottom. The rim order is the same for both, and
    // Triangle turns the winding where needed.
    for (float side : {1.0f, -1.0f}) {
        const Vector3 n{0.0f, side, 0.0f};
        const int centre = b.Vertex(n * halfHeight, n, {0.5f, 0.5f});
        std::vector<int> rim;
        for (int i = 0; i <= kSegments; ++i) {
            const float azimuth = Mathf::PI * 2.0f * static_cast<float>(i) / kSegments;
            const float c = Mathf::Cos(azimuth);
            const float s = Mathf::Sin(azimuth);
            // The uvs trace a circle around (0.5, 0.5) that touches the edges of the texture, so
            // the cap shows a round cut-out of it.
            rim.push_back(b.Vertex({c * radius, side * halfHeight, s * radius}, n,
                                   {0.5f + c * 0.5f, 0.5f + s * 0.5f}));
        }
        for (int i = 0; i < kSegments; ++i) {
            b.Triangle(centre, rim[i], rim[i + 1]);
        }
    }
    return b.Build("Cylinder");
}

// A 10 by 10 unit grid facing up, with 11 * 11 = 121 vertices and 200 triangles. Positions run
// from 5 down to -5 as u and v rise from 0 to 1.
std::shared_ptr<Mesh> BuildPlane() {
    MeshBuilder b;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells;
            const float v = static_cast<float>(z) / cells;
            b.Vertex({5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v}, Vector3::up, {u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Vertices were added row by row with 11 in each, so the one at the next z is 11
            // further on. For x = 0, z = 1 the corners are 11, 12, 23 and 22.
            const int a = z * (cells + 1) + x;
            b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    }
    return b.Build("Plane");
}

// A unit square in the xy plane whose normals face back, so it is visible from that side.
std::shared_ptr<Mesh> BuildQuad() {
    MeshBuilder b;
    const int a = b.Vertex({-0.5f, -0.5f, 0.0f}, Vector3::back, {0.0f, 0.0f});
    const int c = b.Vertex({0.5f, -0.5f, 0.0f}, Vector3::back, {1.0f, 0.0f});
    const int d = b.Vertex({0.5f, 0.5f, 0.0f}, Vector3::back, {1.0f, 1.0f});
    const int e = b.Vertex({-0.5f, 0.5f, 0.0f}, Vector3::back, {0.0f, 1.0f});
    b.Quad(a, c, d, e);
    return b.Build("Quad");
}

} // namespace

// The count is read after the replacement. Attributes of the same length are kept, so moving
// vertices without changing their number preserves normals and uvs; the others are dropped and
// must be set again.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    ++changeCount_;
    ReplaceVertices(std::move(vertices));
    const auto count = static_cast<std::size_t>(vertexCount());
    DropIfMismatched(normals_, count);
    DropIfMismatched(tangents_, count);
    DropIfMismatched(uv_, count);
    DropIfMismatched(uv2_, count);
    DropIfMismatched(colors_, count);
}

// Stored as given, with no length check; lengths are compared when the vertices are replaced. The
// four setters below work the same way.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    ++changeCount_;
    normals_ = std::move(normals);
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
    ++changeCount_;
    tangents_ = std::move(tangents);
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    ++changeCount_;
    uv_ = std::move(uv);
}
void Mesh::SetUV2(std::vector<Vector2> uv) {
    ++changeCount_;
    uv2_ = std::move(uv);
}
void Mesh::SetColors(std::vector<Color> colors) {
    ++changeCount_;
    colors_ = std::move(colors);
}

void Mesh::SetSubMeshCount(int count) {
    ++changeCount_;
    MeshGeometry::SetSubMeshCount(count);
}

// Cutting down to one submesh first removes any others, so the mesh ends up with just these
// triangles.
void Mesh::SetTriangles(std::vector<int> triangles) {
    SetSubMeshCount(1);
    SetTriangles(std::move(triangles), 0);
}

// ReplaceTriangles returns null on success or a message on failure, which is logged here. The
// change count rises in both cases, so it does not prove that the triangles changed.
bool Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
    ++changeCount_;
    if (const char* error = ReplaceTriangles(std::move(triangles), submesh, calculateBounds)) {
        Log::Error(error);
        return false;
    }
    return true;
}

// Sums the face normals at each vertex and normalizes at the end. The cross product is twice as
// long as the triangle's area, so large faces weigh more. Vertices shared between faces come out
// smooth, while duplicated ones keep a hard edge. Faces from all submeshes count.
void Mesh::RecalculateNormals() {
    ++changeCount_;
    const std::vector<Vector3>& positions = vertices();
    std::vector<Vector3> sums(positions.size(), Vector3::zero);
    for (int s = 0; s < subMeshCount(); ++s) {
        const std::vector<int>& submesh = GetTriangles(s);
        // Written as i + 2 < size because size - 2 would wrap round on an empty list. One or two
        // leftover indices are skipped.
        for (std::size_t i = 0; i + 2 < submesh.size(); i += 3) {
            const int a = submesh[i];
            const int b = submesh[i + 1];
            const int c = submesh[i + 2];
            const Vector3 face =
                Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) {
        n = n.normalized();
    }
    normals_ = std::move(sums);
}

// The flag concerns the base geometry alone; the attributes held here are emptied either way.
void Mesh::Clear(bool keepVertexLayout) {
    ++changeCount_;
    ClearGeometry(keepVertexLayout);
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
}

// Builds a new mesh on each call, so the caller may edit the result freely. A value outside the
// enum gives a cube.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return BuildRoundShape("Sphere", 0.5f, 0.0f);
    case PrimitiveType::Capsule:
        return BuildRoundShape("Capsule", 0.5f, 0.5f);
    case PrimitiveType::Cylinder:
        return BuildCylinder();
    case PrimitiveType::Cube:
        return BuildCube();
    case PrimitiveType::Plane:
        return BuildPlane();
    case PrimitiveType::Quad:
        return BuildQuad();
    }
    return BuildCube();
}

// All six are built on the first call and then shared, so an edit to one is seen by everyone using
// it; use CreatePrimitive for a mesh to change. The list must follow the enumerators' values,
// since the type is used as the index and is not range-checked.
const std::shared_ptr<Mesh>& Mesh::GetPrimitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<Mesh>, 6> shared = {
        CreatePrimitive(PrimitiveType::Sphere),   CreatePrimitive(PrimitiveType::Capsule),
        CreatePrimitive(PrimitiveType::Cylinder), CreatePrimitive(PrimitiveType::Cube),
        CreatePrimitive(PrimitiveType::Plane),    CreatePrimitive(PrimitiveType::Quad)};
    return shared[static_cast<std::size_t>(type)];
}

// Returns string literals, so the pointer stays valid and must not be freed. An unknown value
// reads "Cube", matching what CreatePrimitive builds for it.
const char* ToString(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    return "Cube";
}

} // namespace engine
