/*
 * Keeps the local pose as the stored truth and derives the world pose on demand. Setters write
 * local values, converting world input through the parent first, then mark the subtree stale;
 * getters refill stale caches through the parent, even though they are const. The flags drive
 * recomputation, while change stamps from one shared counter show whether a pose has moved.
 * Hierarchy edits keep a child's parent pointer and the parent's child list in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/EngineStats.h"
#include "engine/core/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
// One counter serves all transforms, so stamps from different levels of a hierarchy compare by
// age. Starting at 2 keeps new stamps above the initial 1, which itself exceeds the cleared mark
// of 0, so a fresh transform reports hasChanged.
std::uint64_t NextChangeStamp() {
    static std::uint64_t next = 2;
    return next++;
}
} // namespace

Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::MarkWorldDirty() {
    // Taken before the early return below: changeStamp reads stamps, not flags, so a second move
    // without a read in between must still count.
    localStamp_ = NextChangeStamp();
    if (countsOwnChanges_) {
        ++countedChanges_;
        OwnChangeCounted();
    }
    // A transform with both caches stale has only such descendants (cleaning either cache
    // cleans the ancestors' first), so the walk stops wherever it meets one.
    if (worldDirty_ && matrixDirty_) {
        return;
    }
    if (children_.empty()) {
        worldDirty_ = true;
        matrixDirty_ = true;
        return;
    }
    // Iterative walk: deep hierarchies (ragdolls, UI) must not recurse per level. The walk
    // calls no user code, so one buffer serves every call.
    thread_local std::vector<Transform*> stack;
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->worldDirty_ = true;
        t->matrixDirty_ = true;
        for (Transform* child : t->children_) {
            if (!child->worldDirty_ || !child->matrixDirty_) {
                stack.push_back(child);
            }
        }
    }
}

// The newest stamp on the way to the root wins, so moving a parent needs no stamp on its
// descendants: own stamp 5 under a parent stamped 9 gives 9. SetParent stamps the moved transform
// afresh, so leaving a parent with a high stamp can't lower the result.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t stamp = localStamp_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        stamp = std::max(stamp, t->localStamp_);
    }
    return stamp;
}

// The position goes through the parent's full matrix and so picks up ancestor scale, while the
// rotation is a product of quaternions that scale does not enter. Both calls clean the parent
// first, which the early stop in MarkWorldDirty relies on.
void Transform::UpdateWorld() const {
    if (!worldDirty_) {
        return;
    }
    if (parent_ != nullptr) {
        worldPosition_ = parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::UpdateMatrix() const {
    if (!matrixDirty_) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    matrixDirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

// Writes both parts before marking, so the subtree is walked once and a counting transform counts
// one change, not two.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_ != nullptr) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = Quaternion::Inverse(parent_->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    MarkWorldDirty();
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// child sits under an uneven scale. Local (1, 2, 1) under (2, 2, 2) gives (2, 4, 2).
Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (Transform* p = parent_; p != nullptr; p = p->parent_) {
        scale = Vector3::Scale(scale, p->localScale_);
    }
    return scale;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation.normalized();
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateMatrix();
    return localToWorld_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // With uniform scales all the way up, the pose inverts without a matrix inverse.
    float scale = 1.0f;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        const Vector3& s = t->localScale_;
        // A single uneven or zero scale up the chain sends the point through the matrix; a zero
        // would otherwise be the divisor below.
        if (s.x != s.y || s.y != s.z || s.x == 0.0f) {
            return worldToLocalMatrix().MultiplyPoint3x4(point);
        }
        scale *= s.x;
    }
    // Without rotation, scales 2 and 3 make 6, so a point 12 units along an axis from the position
    // is 2 units along it locally.
    return (Quaternion::Inverse(rotation()) * (point - position())) / scale;
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as in the
        // other branch, about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetRotation(rotation() * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() > 1e-12f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) {
        LookAt(target->position(), worldUp);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child out of bounds");
    }
    return children_[static_cast<std::size_t>(index)];
}

// Empty segments are skipped, so "/a//b" equals "a/b", and an empty path returns this transform.
// The first child with a matching name is taken without going back: if two are named "a" and only
// the second has a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    EngineStats::CountNameLookup();
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return World::Current().RootSiblingIndex(ObjectModelKey{}, this);
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        World::Current().SetRootSiblingIndex(ObjectModelKey{}, this, index);
        return;
    }
    ++pathChanges_;
    GameObject::HierarchyChangedBelow(parent_);
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the end is the reduced size: the first of three moved to index
    // 5 goes to 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    while (!children_.empty()) {
        // SetParent removes the child from this list, which is what ends the loop; taking the last
        // one keeps the others from shifting.
        children_.back()->SetParent(nullptr, true);
    }
}

// A transform counts as a child of itself, which lets SetParent refuse both self-parenting and
// cycles with this one test.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == parent) {
            return true;
        }
    }
    return false;
}

void Transform::RemoveFromParent() {
    if (parent_ != nullptr) {
        ++pathChanges_;
        GameObject::HierarchyChangedBelow(parent_);
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    }
}

// Expects the transform to be detached already, since an old parent's list would keep its entry. A
// negative index appends, and one past the end is cut to the end.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    if (parent_ != nullptr) {
        ++pathChanges_;
        GameObject::HierarchyChangedBelow(parent_);
        auto& siblings = parent_->children_;
        index = index < 0 ? static_cast<int>(siblings.size())
                          : std::min(index, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("Can't set a transform's parent to one of its own children");
        return;
    }
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    // Read while the old parent is still attached; afterwards a stale cache would be refilled
    // against the new one.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }

    RemoveFromParent();
    AttachTo(parent, -1);

    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ =
                (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
            Vector3 parentScale = parent_->lossyScale();
            // Divides out the new parent's scale per axis, world 6 under parent 2 giving 3; a zero
            // parent axis has no answer and gets 0.
            localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local pose is kept, because the same local values give another world
    // pose under the new parent.
    MarkWorldDirty();
    World::Current().OnParentChanged(ObjectModelKey{}, *gameObject());
}

} // namespace engine
