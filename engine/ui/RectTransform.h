#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {

// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
// Anchors, pivot, size delta and anchored position are what the element keeps; the local
// position follows from them and from the parent's rectangle. A move through the plain
// transform (SetPosition, SetLocalPosition) is taken back into the anchored position the
// next time the element is read or the UI updates, as is a change of parent.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);
    // The pivot's offset from the anchor reference point.
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    [[nodiscard]] Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

    // Anchors both to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Takes back moves made through the plain transform and follows a changed parent
    // rectangle, for this element and every one above it.
    void ForceUpdateRectTransforms();
    // The same for this element alone (the UI calls it for every element once a frame).
    void Sync();

    // The rectangle of the parent element, or an empty one at the origin.
    [[nodiscard]] Rect parentRect() const;

    // Grows on every change of any element's anchors, pivot or size, or of its rectangle's
    // parent: while it and Transform::pathChangeCount() stay, every cached rectangle holds.
    [[nodiscard]] static std::uint64_t shapeChangeCount() { return shapeChanges_; }

private:
    // The rectangle kept for reading: worked out again only when this element's anchors,
    // pivot or size, its parent, or the parent's rectangle changed since it was kept.
    struct RectCache {
        Rect rect;
        const RectTransform* parent = nullptr;
        std::uint64_t version = 0;       // unique over all elements; 0 before the first
        std::uint64_t parentVersion = 0; // the parent's version it was worked out from
        std::uint64_t shape = 0;         // shapeVersion_ it was worked out from
        std::uint64_t checkedShapes = 0; // shapeChanges_ when last checked
        std::uint64_t checkedPaths = 0;  // Transform::pathChangeCount() when last checked
    };
    struct CornerCache {
        std::array<Vector3, 4> corners{};
        std::uint64_t poseStamp = 0;
        std::uint64_t rectVersion = 0;
    };

    friend class UISystem;
    void OwnChangeCounted() override;

    [[nodiscard]] const RectCache& Cached() const;
    [[nodiscard]] const Rect& ParentRectRef() const;
    void ShapeChanged();
    void SyncUpwards();

    [[nodiscard]] static Vector2 Reference(const Rect& parent, const Vector2& anchorMin,
                                           const Vector2& anchorMax, const Vector2& pivot);
    [[nodiscard]] static Rect RectIn(const Rect& parent, const Vector2& anchorMin,
                                     const Vector2& anchorMax, const Vector2& sizeDelta,
                                     const Vector2& pivot);
    // Puts the local position where the kept values say and lets the children follow.
    void Apply();
    void SyncChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // What the last placement wrote, to tell outside moves and parent changes apart.
    mutable Vector3 syncedLocal_;
    mutable Vector2 syncedReference_;

    bool moveNoted_ = false; // in the UI's list of elements moved since its last sweep
    static inline std::uint64_t shapeChanges_ = 1;
    std::uint64_t shapeVersion_ = 1;
    mutable RectCache cache_;
    mutable CornerCache corners_;
};

} // namespace engine
