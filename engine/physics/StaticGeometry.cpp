/*
 * Gathers the static colliders of the physics world and turns them into one world-space triangle
 * list. CollectStaticShapes filters the colliders and describes each in local space;
 * CollectStaticGeometry feeds those descriptions to AppendShape, which picks the tessellation by
 * shape type. New vertices go after those already in the caller's arrays, and indices are offset
 * by the vertex count found on entry, so existing content stays valid. Shapes hold borrowed
 * pointers to colliders and mesh data, so they must not outlive them.
 */
#include "engine/physics/StaticGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

namespace {

// Must stay even: the equator is the ring where ring * 2 == kRings, and an odd count would never
// reach it, so a capsule would lose its doubled equator.
constexpr int kRings = 6;    // latitude bands of spheres and capsule caps
constexpr int kSegments = 8; // around the axis

// Appends a triangle whose outward normal is Cross(b - a, c - a).
void Triangle(std::vector<int>& indices, int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
}

// Emits 8 shared corners and 12 triangles, testing each face's winding rather than relying on the
// order in the table.
void AppendBox(const StaticColliderShape& shape, std::vector<Vector3>& vertices,
               std::vector<int>& indices) {
    const Matrix4x4& m = shape.localToWorld;
    Vector3 h = shape.size * 0.5f;
    int base = static_cast<int>(vertices.size());
    Vector3 local[8];
    for (int i = 0; i < 8; ++i) {
        // For example, i = 5 has bits 1 and 4 set, giving the corner (+x, -y, +z).
        local[i] =
            shape.center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(m.MultiplyPoint3x4(local[i]));
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z; each face's corners go round its edge.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                    {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // A mirroring scale turns the winding over.
    bool mirrored = m.determinant() < 0.0f;
    for (const auto& f : faces) {
        // Two opposite corners average to the face's middle, whose offset from the box centre
        // shows which way is out.
        Vector3 middle = (local[f[0]] + local[f[2]]) * 0.5f;
        Vector3 normal = Vector3::Cross(local[f[1]] - local[f[0]], local[f[2]] - local[f[0]]);
        // The test runs on local corners while the emitted ones are transformed, so a mirroring
        // matrix has to invert its result.
        bool outward = (Vector3::Dot(normal, middle - shape.center) > 0.0f) != mirrored;
        if (outward) {
            Triangle(indices, base + f[0], base + f[1], base + f[2]);
            Triangle(indices, base + f[0], base + f[2], base + f[3]);
        } else {
            Triangle(indices, base + f[0], base + f[2], base + f[1]);
            Triangle(indices, base + f[0], base + f[3], base + f[2]);
        }
    }
}

// A sphere-swept segment from a to b (local, along axis) of radius r: a capsule, or a
// sphere when a == b.
void AppendRounded(const Matrix4x4& m, const Vector3& a, const Vector3& b, float r, int axis,
                   std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // Each choice of u makes u x v equal along; the winding of the faces below depends on it.
    Vector3 along = axis == 0 ? Vector3::right : axis == 2 ? Vector3::forward : Vector3::up;
    Vector3 u = axis == 0 ? Vector3::up : axis == 2 ? Vector3::right : Vector3::forward;
    Vector3 v = Vector3::Cross(along, u);
    int base = static_cast<int>(vertices.size());
    // Rings from the bottom pole to the top pole; the lower half around a, the upper around b.
    std::vector<int> ringStart;
    vertices.push_back(m.MultiplyPoint3x4(a - along * r));
    for (int ring = 1; ring < kRings; ++ring) {
        float polar = Mathf::PI * static_cast<float>(ring) / kRings; // 0 at the bottom
        // Ring 2 of 6 is at 60 degrees: height -0.5r and radius about 0.87r.
        float height = -std::cos(polar) * r;
        float radius = std::sin(polar) * r;
        Vector3 centre = ring * 2 < kRings ? a : ring * 2 > kRings ? b : (a + b) * 0.5f;
        if (ring * 2 == kRings) {
            // The equator appears twice, once per end, so the cylinder part is kept.
            for (const Vector3& end : {a, b}) {
                ringStart.push_back(static_cast<int>(vertices.size()));
                for (int s = 0; s < kSegments; ++s) {
                    float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
                    Vector3 offset = (u * std::cos(angle) + v * std::sin(angle)) * radius;
                    vertices.push_back(m.MultiplyPoint3x4(end + along * height + offset));
                }
            }
            continue;
        }
        ringStart.push_back(static_cast<int>(vertices.size()));
        for (int s = 0; s < kSegments; ++s) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
            Vector3 offset = (u * std::cos(angle) + v * std::sin(angle)) * radius;
            vertices.push_back(m.MultiplyPoint3x4(centre + along * height + offset));
        }
    }
    int top = static_cast<int>(vertices.size());
    vertices.push_back(m.MultiplyPoint3x4(b + along * r));
    // Winding: u, v, along form a right-handed triple, so a ring walks anticlockwise about
    // along; faces are emitted to point away from the axis.
    for (int s = 0; s < kSegments; ++s) {
        // Wraps the last segment back to vertex 0, closing the ring.
        int next = (s + 1) % kSegments;
        Triangle(indices, base, ringStart.front() + next, ringStart.front() + s);
        Triangle(indices, top, ringStart.back() + s, ringStart.back() + next);
    }
    const bool sphere = (b - a).sqrMagnitude() < 1e-12f;
    // ringStart holds six entries, so there are five bands; index 2 is the one between the
    // equators (2 * 2 + 2 == 6).
    for (std::size_t ring = 0; ring + 1 < ringStart.size(); ++ring) {
        if (sphere && static_cast<int>(ring) * 2 + 2 == kRings) {
            continue; // the two equators coincide: no band between them
        }
        for (int s = 0; s < kSegments; ++s) {
            int next = (s + 1) % kSegments;
            int a0 = ringStart[ring] + s;
            int a1 = ringStart[ring] + next;
            int b0 = ringStart[ring + 1] + s;
            int b1 = ringStart[ring + 1] + next;
            Triangle(indices, a0, a1, b1);
            Triangle(indices, a0, b1, b0);
        }
    }
}

void AppendShape(const StaticColliderShape& shape, const Vector3& scale,
                 std::vector<Vector3>& vertices, std::vector<int>& indices) {
    switch (shape.type) {
    case ColliderShapeType::Box:
        AppendBox(shape, vertices, indices);
        break;
    case ColliderShapeType::Sphere: {
        // The sphere keeps its roundness under scale: r grows with the largest axis.
        float s = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
        // Scale is already in the radius, so this matrix carries only position and rotation;
        // radius 0.5 under scale (1, 2, -3) becomes 1.5.
        Matrix4x4 m = Matrix4x4::TRS(shape.localToWorld.MultiplyPoint3x4(shape.center),
                                     shape.localToWorld.rotation(), Vector3::one);
        AppendRounded(m, Vector3::zero, Vector3::zero, shape.radius * s, 1, vertices, indices);
        break;
    }
    case ColliderShapeType::Capsule: {
        Vector3 axis = shape.direction == 0   ? Vector3::right
                       : shape.direction == 2 ? Vector3::forward
                                              : Vector3::up;
        // Height includes both caps: height 2 and radius 0.5 leave half = 0.5. A height below two
        // radii clamps to 0 and gives a sphere.
        float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
        AppendRounded(shape.localToWorld, shape.center - axis * half, shape.center + axis * half,
                      shape.radius, shape.direction, vertices, indices);
        break;
    }
    case ColliderShapeType::Mesh: {
        if (shape.vertices == nullptr || shape.triangles == nullptr) {
            break;
        }
        int base = static_cast<int>(vertices.size());
        int count = static_cast<int>(shape.vertices->size());
        for (const Vector3& v : *shape.vertices) {
            vertices.push_back(shape.localToWorld.MultiplyPoint3x4(v));
        }
        const auto& t = *shape.triangles;
        // One or two leftover indices at the end are ignored.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            // A triangle with an index outside the mesh is dropped, since base + index could
            // otherwise point into another shape's vertices or past the end.
            if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= count || t[i + 1] >= count ||
                t[i + 2] >= count) {
                continue;
            }
            Triangle(indices, base + t[i], base + t[i + 1], base + t[i + 2]);
        }
        break;
    }
    }
}

} // namespace

std::vector<StaticColliderShape> CollectStaticShapes(int layerMask) {
    std::vector<StaticColliderShape> shapes;
    PhysicsWorld* physics = PhysicsWorld::Find();
    // Without a physics world the list is empty, so CollectStaticGeometry then appends nothing.
    if (physics == nullptr) {
        return shapes;
    }
    detail::PhysicsWorldImpl& world = physics->impl();
    world.Flush();
    for (const auto& state : world.colliders()) {
        if (state == nullptr) {
            continue;
        }
        Collider& collider = *state->collider;
        int layer = collider.gameObject()->layer();
        // An owner means the collider belongs to a rigid body. HasShape drops wheels, and layer &
        // 31 keeps the shift in range, so layer 33 would test bit 1.
        if (state->owner != nullptr || state->trigger || !collider.HasShape() ||
            (layerMask & (1 << (layer & 31))) == 0) {
            continue;
        }
        // Starts from defaults for each collider, because an override such as the sphere's sets
        // only type, centre and radius.
        StaticColliderShape shape;
        collider.DescribeShape(shape);
        shape.collider = &collider;
        shape.layer = layer;
        shape.localToWorld = collider.transform()->localToWorldMatrix();
        shapes.push_back(shape);
    }
    return shapes;
}

void CollectStaticGeometry(int layerMask, std::vector<Vector3>& vertices,
                           std::vector<int>& indices) {
    for (const StaticColliderShape& shape : CollectStaticShapes(layerMask)) {
        // Only spheres use the separate scale; the other types get theirs from localToWorld.
        AppendShape(shape, shape.collider->transform()->lossyScale(), vertices, indices);
    }
}

} // namespace engine
