/*
 * Measures and places children in one line, for rows and columns alike. CalcAlongAxis sums child
 * sizes along the line, or takes the largest across it, and stores the totals;
 * SetChildrenAlongAxis reads those totals back, so it must run after it for the same axis. Both
 * get each child's sizes from GetChildSizes and must pass it the same switches, or the totals
 * would not match the sizes handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

bool HorizontalOrVerticalLayoutGroup::AddSettings(LayoutHash& hash) const {
    hash.Add(spacing);
    hash.Add(childForceExpandWidth);
    hash.Add(childForceExpandHeight);
    hash.Add(childControlWidth);
    hash.Add(childControlHeight);
    hash.Add(reverseArrangement);
    return LayoutGroup::AddSettings(hash);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, and asks for no extra room.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        // Gives the child a weight of at least 1, so it shares in spare room; a larger weight such
        // as 3 is kept. This also applies to an uncontrolled child, whose cell then grows around
        // it.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when measuring across the line: the width of a column or the height of a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : children_) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one gap, so the last is taken off. Three children of 50 with spacing 10 and
    // padding 20 give 20 + 180 - 10 = 190. An empty group added none and keeps just its padding.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect area = rectTransform()->rect();
    const float size = axis == 0 ? area.width : area.height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::size_t count = children_.size();

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children_) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Across the line each child is sized on its own. With 180 inside the padding, a
            // minimum of 50 and a preferred size of 100, it gets 100, or the full 180 if it is
            // flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is shifted inside its cell: 100 in a cell of 180 at
                // alignment 0.5 moves by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nobody to take the spare room, the whole line is aligned as a block. The padding is
        // subtracted because the offset is asked for the content alone.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Spare room per unit of weight: 300 left over and a total weight of 3 give 100 for
            // each unit.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, and no shrinking is needed then. Otherwise, a minimum of
    // 100, a preferred total of 300 and a size of 200 give 0.5, so each child gets halfway between
    // its two sizes. Below the minimum it stays 0 and the children overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (std::size_t n = 0; n < count; ++n) {
        // Reversing changes only which child comes next; positions still grow from the same
        // starting edge.
        RectTransform* child = children_[reverseArrangement ? count - 1 - n : n];
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize =
            Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the cell's size, not the child's own, so an uncontrolled child does not
        // shift its neighbours.
        position += childSize + spacing;
    }
}

} // namespace engine::ui
