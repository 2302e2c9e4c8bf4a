/*
 * Keeps two descriptions of an element in step: the anchored layout values and the plain local
 * position. Sync takes in changes made from outside, and Apply writes the anchored values back as
 * a local position. Setters sync first, change a value, apply it, and bring the children along
 * when the shape changed. Rectangles are worked out on demand in Cached, where version numbers
 * show whether a change above really reaches an element.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/EngineStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIAnimatedProperties.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The comparison is exact, with no tolerance, so even a tiny move counts as a change.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Starts at 1 because version 0 stands for a rectangle not yet computed, or for no parent
// rectangle. One counter serves all elements, so two parents never share a version.
std::uint64_t NextRectVersion() {
    static std::uint64_t next = 1;
    return next++;
}

} // namespace

RectTransform::RectTransform() {
    countsOwnChanges_ = true;
    ui::RegisterAnimatedProperties();
    UISystem::Track(this);
}

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_),
      pivot_(other.pivot_), sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_), syncedLocal_(other.syncedLocal_),
      syncedReference_(other.syncedReference_) {
    countsOwnChanges_ = true;
    UISystem::Track(this);
}

RectTransform::~RectTransform() = default;

// The point in the parent's space from which the anchored position is measured: the pivot's place
// between the two anchors. With a parent from -100 to 100, anchors 0 and 1 and pivot 0.5, it is 0.
Vector2 RectTransform::Reference(const Rect& parent, const Vector2& anchorMin,
                                 const Vector2& anchorMax, const Vector2& pivot) {
    const Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Rect RectTransform::RectIn(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                           const Vector2& sizeDelta, const Vector2& pivot) {
    const Vector2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Returns at once if neither counter has moved since the last check. Otherwise it refreshes the
// parent's cache by recursion and recomputes only if the parent, its version or this element's own
// shape differs.
const RectTransform::RectCache& RectTransform::Cached() const {
    RectCache& cache = cache_;
    const std::uint64_t paths = Transform::pathChangeCount();
    if (cache.checkedShapes == shapeChanges_ && cache.checkedPaths == paths) {
        return cache;
    }
    // Something changed somewhere: look whether it reaches this element, parents first.
    const auto* parentRect = detail::CastComponent<RectTransform>(parent());
    const Rect* parentValue = &Rect::zero;
    std::uint64_t parentVersion = 0;
    if (parentRect != nullptr) {
        const RectCache& above = parentRect->Cached();
        parentValue = &above.rect;
        parentVersion = above.version;
    }
    if (cache.version == 0 || cache.parent != parentRect || cache.parentVersion != parentVersion ||
        cache.shape != shapeVersion_) {
        const Rect fresh = RectIn(*parentValue, anchorMin_, anchorMax_, sizeDelta_, pivot_);
        ++EngineStats::rectRecomputes;
        // An unchanged value keeps its version, so the children keep theirs.
        if (cache.version == 0 || !Same(fresh, cache.rect)) {
            cache.rect = fresh;
            cache.version = NextRectVersion();
        }
        // These are recorded even when the value came out the same, or the next check would
        // recompute it again.
        cache.parent = parentRect;
        cache.parentVersion = parentVersion;
        cache.shape = shapeVersion_;
    }
    cache.checkedShapes = shapeChanges_;
    cache.checkedPaths = paths;
    return cache;
}

const Rect& RectTransform::ParentRectRef() const {
    // Cached also brings the parent's entry up to date, so it can be read directly afterwards.
    const RectCache& cache = Cached();
    return cache.parent != nullptr ? cache.parent->cache_.rect : Rect::zero;
}

void RectTransform::OwnChangeCounted() {
    if (UISystem* ui = UISystem::Current()) {
        ui->NoteMove(*this);
    }
}

void RectTransform::ShapeChanged() {
    ++shapeVersion_;
    ++shapeChanges_;
}

Rect RectTransform::parentRect() const {
    return ParentRectRef();
}

Rect RectTransform::rect() const {
    return Cached().rect;
}

// A local position that differs from the last synced one is an outside move and wins over a moved
// reference. With the reference at 50, moving local x to 80 makes the anchored x 30; if the
// reference later goes to 100, local x becomes 130.
void RectTransform::Sync() {
    const Vector2 reference = Reference(ParentRectRef(), anchorMin_, anchorMax_, pivot_);
    const Vector3& local = localPosition();
    if (!Same(local, syncedLocal_)) {
        // Moved through the plain transform (or re-parented keeping its world pose).
        anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
        syncedLocal_ = local;
        syncedReference_ = reference;
    } else if (!Same(reference, syncedReference_)) {
        // The parent's rectangle moved under it: keep the anchored position.
        Apply();
    }
}

void RectTransform::Apply() {
    const Vector2 reference = Reference(ParentRectRef(), anchorMin_, anchorMax_, pivot_);
    const Vector3 local{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y,
                        localPosition().z};
    // Recorded before the write, so a Sync reached during it would not take this move for an
    // outside one.
    syncedReference_ = reference;
    syncedLocal_ = local;
    if (!Same(local, localPosition())) {
        SetLocalPosition(local);
    }
}

// Works downwards, since each child needs its parent settled. It stops at a child without a
// rectangle: elements below that one measure against a zero rectangle and do not depend on this
// one.
void RectTransform::SyncChildren() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = detail::CastComponent<RectTransform>(GetChild(i))) {
            child->Sync();
            child->SyncChildren();
        }
    }
}

// Recurses to the nearest ancestor with a rectangle, passing over plain transforms, so the topmost
// element is synced first and this one last.
void RectTransform::SyncUpwards() {
    for (Transform* t = parent(); t != nullptr; t = t->parent()) {
        if (auto* above = detail::CastComponent<RectTransform>(t)) {
            above->SyncUpwards();
            break;
        }
    }
    Sync();
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncUpwards();
}

Vector2 RectTransform::anchoredPosition() const {
    // Reading takes back outside moves first, as the element keeps the anchored position.
    const_cast<RectTransform*>(this)->Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    // Without this, an outside move could still be pending while the new value is stored.
    Sync();
    anchoredPosition_ = value;
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 position = anchoredPosition();
    return {position.x, position.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    Sync();
    anchoredPosition_ = {value.x, value.y};
    // Keeps the recorded z equal to the one about to be set, so the change in depth does not look
    // like an outside move.
    syncedLocal_.z = value.z;
    SetLocalPosition({localPosition().x, localPosition().y, value.z});
    Apply();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    // An outside move has to be converted with the old anchors still in place; the setters below
    // rely on the same order. ShapeChanged must come before SyncChildren, or the children would
    // measure against the stale rectangle.
    Sync();
    anchorMin_ = value;
    ShapeChanged();
    Apply();
    SyncChildren();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    Sync();
    anchorMax_ = value;
    ShapeChanged();
    Apply();
    SyncChildren();
}

void RectTransform::SetPivot(const Vector2& value) {
    Sync();
    pivot_ = value;
    ShapeChanged();
    Apply();
    SyncChildren();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Sync();
    sizeDelta_ = value;
    ShapeChanged();
    Apply();
    SyncChildren();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
// anchored position 0, going from -50 to -30 gives size delta 80 and position 10, so the other
// corner stays at 50. Reading anchoredPosition does the Sync here.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - (anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one - pivot_);
    ShapeChanged();
    Apply();
    SyncChildren();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// The mirror case: the size grows by the offset and the position shifts by the pivot's share,
// which holds the lower-left corner still.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset =
        value - (anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    ShapeChanged();
    Apply();
    SyncChildren();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->ForceUpdateRectTransforms();
    // Both stamps are read after the update above, which may itself move the element. The corners
    // are transformed again only if the pose or the rectangle changed.
    const std::uint64_t pose = changeStamp();
    const std::uint64_t version = Cached().version;
    if (corners_.poseStamp != pose || corners_.rectVersion != version) {
        corners_.corners = GetLocalCorners();
        for (Vector3& corner : corners_.corners) {
            corner = TransformPoint(corner);
        }
        corners_.poseStamp = pose;
        corners_.rectVersion = version;
    }
    return corners_.corners;
}

// Pins both anchors on the axis to one edge, so the size delta is the size. For the right edge
// with inset 10, size 100 and pivot 0.5 the position is -60, which leaves the element's right side
// 10 inside the parent.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] =
        end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    ShapeChanged();
    Apply();
    SyncChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int index = static_cast<int>(axis);
    const Rect parent = parentRect();
    const float parentSize = index == 0 ? parent.width : parent.height;
    // Takes off what the anchors already span: in a 400-wide parent with anchors 0 and 0.5, a size
    // of 150 needs a delta of -50.
    sizeDelta_[index] = size - parentSize * (anchorMax_[index] - anchorMin_[index]);
    ShapeChanged();
    Apply();
    SyncChildren();
}

} // namespace engine
