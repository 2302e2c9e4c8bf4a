/*
 * Keeps what layout groups share: padding, alignment, the gathered children and three size totals
 * per axis. A group is both an element that reports sizes and a controller that places children,
 * which lets groups nest. Sizes are calculated from the children up, then rectangles are set from
 * the parent down, first for the horizontal axis and then for the vertical.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Base of the groups that place their active children (those not ignoring layout) and
// report the size they need.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    // Needed because declaring the copy constructor removes the implicit default one.
    LayoutGroup() = default;
    // The children list is gathered again by each layout pass.
    LayoutGroup(const LayoutGroup& other)
        : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // An override has to call this one, or otherwise fill children_, before it measures the
    // children.
    void CalculateLayoutInputHorizontal() override;
    // Index 0 is horizontal and 1 vertical, matching the axis arguments below.
    [[nodiscard]] float minWidth() const override { return totalMin_[0]; }
    [[nodiscard]] float preferredWidth() const override { return totalPreferred_[0]; }
    [[nodiscard]] float flexibleWidth() const override { return totalFlexible_[0]; }
    [[nodiscard]] float minHeight() const override { return totalMin_[1]; }
    [[nodiscard]] float preferredHeight() const override { return totalPreferred_[1]; }
    [[nodiscard]] float flexibleHeight() const override { return totalFlexible_[1]; }
    // Below LayoutElement's default of 1, so sizes set by hand on the same object win over the
    // totals.
    [[nodiscard]] int layoutPriority() const override { return 0; }

    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return children_; }

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] bool AddSettings(LayoutHash& hash) const override;

protected:
    [[nodiscard]] RectTransform* rectTransform() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Until SetLayoutInputForAxis has run in a pass, these getters still return the previous
    // pass's totals.
    [[nodiscard]] float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);

    // The pointers are not owned. Both axes use the list, which only the horizontal calculation
    // refills.
    std::vector<RectTransform*> children_; // gathered for one layout pass

private:
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

} // namespace engine::ui
