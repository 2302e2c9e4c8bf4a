#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, relative to its parent. World values are
// cached and recomputed when this transform or an ancestor changes.
class Transform : public Component {
public:
    Transform() = default;
    // A copy carries the local pose only; the copier rebuilds the hierarchy.
    Transform(const Transform& other);
    ~Transform() override;

    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& position);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    [[nodiscard]] const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    [[nodiscard]] const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward; }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right; }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up, up)); }
    void SetRight(const Vector3& right) {
        SetRotation(Quaternion::FromToRotation(Vector3::right, right));
    }

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    [[nodiscard]] Vector3 TransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& direction) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& direction) const;
    [[nodiscard]] Vector3 TransformVector(const Vector3& vector) const;
    [[nodiscard]] Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Keeps the world pose unless `worldPositionStays` is false, when the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    // A child by name, or a descendant by path "a/b/c".
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    [[nodiscard]] bool IsChildOf(const Transform* parent) const;

    // True after any change of the world pose (own or inherited) since it was last cleared.
    [[nodiscard]] bool hasChanged() const { return changeStamp() > hasChangedClearedAt_; }
    void SetHasChanged(bool changed) { hasChangedClearedAt_ = changed ? 0 : changeStamp(); }
    // Grows on every change of this transform's world pose (own or inherited).
    [[nodiscard]] std::uint64_t changeStamp() const;
    // Grows on every change that can alter what Find returns anywhere: a parent, a sibling
    // order, an object name or a replaced transform.
    [[nodiscard]] static std::uint64_t pathChangeCount() { return pathChanges_; }
    // Grows on every change of the local pose or the parent of a transform that counts its
    // own changes (the UI's rectangles), so a sweep over them can tell that none moved.
    [[nodiscard]] static std::uint64_t countedChangeCount() { return countedChanges_; }

protected:
    // Set by a subclass whose own changes countedChangeCount follows.
    bool countsOwnChanges_ = false;
    // Called on each change countedChangeCount counts, right after counting it.
    virtual void OwnChangeCounted() {}

private:
    friend class GameObject;
    friend class World;

    void MarkWorldDirty();
    void UpdateWorld() const;
    void UpdateMatrix() const;
    void RemoveFromParent();
    void AttachTo(Transform* parent, int index);

    static inline std::uint64_t pathChanges_ = 0;
    static inline std::uint64_t countedChanges_ = 0;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world position and rotation, and the matrix, are made apart: most readers want
    // only the pose, and a leaf's matrix is seldom asked for.
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 localToWorld_;
    std::uint64_t localStamp_ = 1; // last change of the local pose or the parent
    std::uint64_t hasChangedClearedAt_ = 0;
};

} // namespace engine

#include "engine/core/ComponentQueries.inl"
