/*
 * Gathers a group's children, stores the totals it reports, and turns padding and alignment into
 * positions. The horizontal calculation fills the list of children, so it has to run before
 * anything that reads the list. While enabled, the group is registered with the UI system as a
 * layout controller.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {
// One enabled ignorer that says yes is enough; a disabled one has no say.
bool IgnoresLayout(const RectTransform* rect) {
    for (const auto& component : rect->gameObject()->components()) {
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (ignorer != nullptr && component->isActiveAndEnabled() && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}
} // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(transform()->GetChild(i));
        if (child != nullptr && child->gameObject()->activeInHierarchy() && !IgnoresLayout(child)) {
            children_.push_back(child);
        }
    }
}

// True claims that the settings are fully described, so a derived group must add its own fields as
// well, or changes to them go unnoticed.
bool LayoutGroup::AddSettings(LayoutHash& hash) const {
    hash.Add(padding.left);
    hash.Add(padding.right);
    hash.Add(padding.top);
    hash.Add(padding.bottom);
    hash.Add(static_cast<int>(childAlignment));
    return true;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Anchors count row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 = 1, so
// 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f
                     : static_cast<float>(anchor / 3) * 0.5f;
}

// With width 200, padding 10 left and 20 right, and children needing 100, the surplus is 70 and
// centring starts at 10 + 35 = 45. A negative surplus moves a centred or right-aligned start back
// by its share.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect area = rectTransform()->rect();
    const float available = axis == 0 ? area.width : area.height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (child != nullptr) {
        SetChildAlongAxis(child, axis, position, child->sizeDelta()[axis]);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (child != nullptr) {
        // Positions are insets from the left or top edge, so on the vertical axis they grow
        // downwards.
        child->SetInsetAndSizeFromParentEdge(
            axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
    }
}

void LayoutGroup::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddLayoutController(this);
    }
}

void LayoutGroup::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveLayoutController(this);
    }
}

} // namespace engine::ui
