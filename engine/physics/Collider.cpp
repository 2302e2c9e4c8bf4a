/*
 * Ties a collider component to the physics world and answers geometric questions about its shape.
 * Enabling registers it and disabling or destroying removes it; a non-null state_ marks a
 * registered collider, and setters notify the world only then. Bounds and ClosestPoint need no
 * registration: they ask the subclass for its local shape through DescribeShape and compute the
 * answer from the current transform. Raycast goes through the physics world instead and misses
 * when the collider is not registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ends of a capsule's segment in local space (centres of its end spheres).
void CapsuleSegment(const StaticColliderShape& shape, Vector3& a, Vector3& b) {
    Vector3 axis = shape.direction == 0   ? Vector3::right
                   : shape.direction == 2 ? Vector3::forward
                                          : Vector3::up;
    // The end spheres take one radius off each end: height 2 and radius 0.5 leave a half length of
    // 0.5. A capsule shorter than its diameter collapses to a sphere at the centre.
    float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
    a = shape.center - axis * half;
    b = shape.center + axis * half;
}

float MaxAbs(const Vector3& v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

// The capsule's world radius: the largest scale across its axis.
float CapsuleWorldRadius(const StaticColliderShape& shape, const Vector3& scale) {
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // Scale along the capsule's own axis is left out, as it only moves the ends apart. With scale
    // (2, 5, 3) and direction 1 the radius grows by 3.
    float radial = shape.direction == 0   ? std::max(s.y, s.z)
                   : shape.direction == 1 ? std::max(s.x, s.z)
                                          : std::max(s.x, s.y);
    return shape.radius * radial;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float length2 = ab.sqrMagnitude();
    // Both ends coincide, as for a capsule that is really a sphere; dividing by the squared length
    // would fail.
    if (length2 < 1e-12f) {
        return a;
    }
    float t = std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Voronoi regions of the triangle (Ericson, Real-Time Collision Detection 5.1.5).
    Vector3 ab = b - a;
    Vector3 ac = c - a;
    Vector3 ap = p - a;
    float d1 = Vector3::Dot(ab, ap);
    float d2 = Vector3::Dot(ac, ap);
    // The d values are projections of the point onto the edges ab and ac, taken from each corner
    // in turn. Corners are tested before their edges, and the face is what remains once every
    // corner and edge has been ruled out.
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp);
    float d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // The fraction runs from a to b. For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1 is
        // 4 and d3 is -12, so 4 / 16 gives (1,0,0).
        return a + ab * (d1 / (d1 - d3));
    }
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp);
    float d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The point projects onto the face itself. Dividing by the sum turns va, vb and vc into
    // weights that add up to 1; the weight of a is implied by starting from a.
    float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

} // namespace

// state_ is not copied, so the copy starts unregistered. It shares the material pointer but does
// not own it, so its first material() call makes a separate instance and leaves the source's
// alone.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), contactOffset_(other.contactOffset_),
      sharedMaterial_(other.sharedMaterial_), ownMaterial_(false) {}

Collider::~Collider() {
    if (state_ != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->impl().RemoveCollider(*this);
        }
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    if (state_ != nullptr) {
        // The flag is false because the geometry stays the same; ShapeChanged passes true.
        PhysicsWorld::Get().impl().ColliderChanged(*this, false);
    }
}

float Collider::contactOffset() const {
    // A negative value means never set. The setter takes only finite values above zero, so a
    // collider cannot go back to following the world's default.
    if (contactOffset_ >= 0.0f) {
        return contactOffset_;
    }
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->impl().defaultContactOffset : 0.01f;
}

void Collider::SetContactOffset(float offset) {
    if (std::isfinite(offset) && offset > 0.0f) {
        contactOffset_ = offset;
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_ = false;
}

const std::shared_ptr<PhysicMaterial>& Collider::material() {
    // Changing the returned material affects this collider and not others sharing the original.
    // Without a shared material the default one is copied, so the default itself is not edited.
    if (!ownMaterial_) {
        const PhysicMaterial& source = EffectiveMaterial();
        auto copy = std::make_shared<PhysicMaterial>(source);
        copy->SetName(source.name() + " (Instance)");
        sharedMaterial_ = std::move(copy);
        ownMaterial_ = true;
    }
    return sharedMaterial_;
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    // Null clears ownership too, so the next material() call copies the default instead of
    // returning null.
    ownMaterial_ = sharedMaterial_ != nullptr;
}

const PhysicMaterial& Collider::EffectiveMaterial() const {
    return sharedMaterial_ ? *sharedMaterial_ : PhysicMaterial::Default();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The owner recorded by the physics world is used only while it is up to date; otherwise the
    // parents are walked. The walk passes over disabled bodies and goes on upwards.
    if (state_ != nullptr && !state_->ownerDirty) {
        return state_->owner != nullptr ? state_->owner->rigidbody : nullptr;
    }
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            if (body->enabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = *transform();
    if (!isActiveAndEnabled()) {
        return Bounds(t.position(), Vector3::zero);
    }
    StaticColliderShape shape;
    DescribeShape(shape);
    const Matrix4x4& m = t.localToWorldMatrix();
    switch (shape.type) {
    case ColliderShapeType::Box: {
        Vector3 half = shape.size * 0.5f;
        Bounds b(m.MultiplyPoint3x4(shape.center), Vector3::zero);
        // The three low bits of i pick the signs: 5 gives +x, -y, +z. All eight corners are needed
        // because under rotation any of them may be outermost.
        for (int i = 0; i < 8; ++i) {
            Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                           i & 4 ? half.z : -half.z);
            b.Encapsulate(m.MultiplyPoint3x4(shape.center + corner));
        }
        return b;
    }
    case ColliderShapeType::Sphere: {
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with
        // scale (1, 2, 3) gives 1.5 and a box 3 wide.
        float r = std::fabs(shape.radius) * MaxAbs(t.lossyScale());
        return Bounds(m.MultiplyPoint3x4(shape.center), Vector3(2 * r, 2 * r, 2 * r));
    }
    case ColliderShapeType::Capsule: {
        Vector3 a, b;
        CapsuleSegment(shape, a, b);
        float r = CapsuleWorldRadius(shape, t.lossyScale());
        Vector3 wa = m.MultiplyPoint3x4(a);
        Vector3 wb = m.MultiplyPoint3x4(b);
        Bounds box(wa, Vector3::zero);
        box.Encapsulate(wb);
        box.Expand(2.0f * r);
        return box;
    }
    case ColliderShapeType::Mesh: {
        if (shape.vertices == nullptr || shape.vertices->empty()) {
            return Bounds(t.position(), Vector3::zero);
        }
        Bounds b(m.MultiplyPoint3x4(shape.vertices->front()), Vector3::zero);
        // Each vertex is transformed on each call, so the cost grows with the mesh.
        for (const Vector3& v : *shape.vertices) {
            b.Encapsulate(m.MultiplyPoint3x4(v));
        }
        return b;
    }
    }
    return Bounds(t.position(), Vector3::zero);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Transform& t = *transform();
    StaticColliderShape shape;
    DescribeShape(shape);
    const Matrix4x4& m = t.localToWorldMatrix();
    switch (shape.type) {
    case ColliderShapeType::Box: {
        Vector3 local = t.worldToLocalMatrix().MultiplyPoint3x4(position);
        Vector3 half = shape.size * 0.5f;
        // A negative size would put min above max, which std::clamp does not allow, hence the
        // absolute values.
        Vector3 min =
            shape.center - Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
        Vector3 max =
            shape.center + Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
        Vector3 clamped(std::clamp(local.x, min.x, max.x), std::clamp(local.y, min.y, max.y),
                        std::clamp(local.z, min.z, max.z));
        // An inside point is returned as given, without rounding from a trip through both
        // matrices.
        if (clamped == local) {
            return position;
        }
        return m.MultiplyPoint3x4(clamped);
    }
    case ColliderShapeType::Sphere: {
        Vector3 center = m.MultiplyPoint3x4(shape.center);
        float r = std::fabs(shape.radius) * MaxAbs(t.lossyScale());
        Vector3 d = position - center;
        float length = d.magnitude();
        // r is not negative, so a point at the very centre takes the first branch and length is
        // never zero in the division. With r 1, a point 4 away is pulled in to 1.
        return length <= r ? position : center + d * (r / length);
    }
    case ColliderShapeType::Capsule: {
        Vector3 a, b;
        CapsuleSegment(shape, a, b);
        Vector3 q = ClosestOnSegment(m.MultiplyPoint3x4(a), m.MultiplyPoint3x4(b), position);
        float r = CapsuleWorldRadius(shape, t.lossyScale());
        Vector3 d = position - q;
        float length = d.magnitude();
        return length <= r ? position : q + d * (r / length);
    }
    case ColliderShapeType::Mesh: {
        if (shape.vertices == nullptr || shape.triangles == nullptr) {
            return t.position();
        }
        const auto& v = *shape.vertices;
        const auto& tri = *shape.triangles;
        // Returned as it is when no triangle has usable indices.
        Vector3 best = t.position();
        float bestDistance = Mathf::Infinity;
        // Twelve indices are four triangles, the fewest that can enclose a volume; anything
        // smaller has no inside.
        bool inside = shape.convex && tri.size() >= 12;
        const int count = static_cast<int>(v.size());
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (tri[i] < 0 || tri[i + 1] < 0 || tri[i + 2] < 0 || tri[i] >= count ||
                tri[i + 1] >= count || tri[i + 2] >= count) {
                continue;
            }
            Vector3 a = m.MultiplyPoint3x4(v[static_cast<std::size_t>(tri[i])]);
            Vector3 b = m.MultiplyPoint3x4(v[static_cast<std::size_t>(tri[i + 1])]);
            Vector3 c = m.MultiplyPoint3x4(v[static_cast<std::size_t>(tri[i + 2])]);
            Vector3 q = ClosestOnTriangle(position, a, b, c);
            float d = (q - position).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = q;
            }
            // Inside is behind every face (outward normal as the mesh computes it).
            Vector3 outward = Vector3::Cross(b - a, c - a);
            // One face with the point in front of it settles that it is outside; a point exactly
            // on a face's plane still counts as behind it.
            if (Vector3::Dot(outward, position - a) > 0.0f) {
                inside = false;
            }
        }
        return inside ? position : best;
    }
    }
    return t.position();
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    hitInfo = RaycastHit{};
    if (state_ == nullptr) {
        return false;
    }
    // NaN needs its own test, since it would pass through std::min and the check below. Infinity
    // becomes 100000.
    float distance = std::isnan(maxDistance) ? 0.0f : std::min(maxDistance, 100000.0f);
    if (distance <= 0.0f) {
        return false;
    }
    detail::PhysicsWorldImpl& world = PhysicsWorld::Get().impl();
    // Shapes are built lazily, so pending changes have to be taken in before the ray is cast.
    world.PrepareQuery();
    return world.RaycastCollider(*this, ray.origin, ray.direction.normalized(), distance, &hitInfo);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->impl().RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    // An unregistered collider needs no notice, because DescribeShape reads the current fields
    // whenever the shape is built.
    if (state_ != nullptr) {
        PhysicsWorld::Get().impl().ColliderChanged(*this, true);
    }
}

} // namespace engine
