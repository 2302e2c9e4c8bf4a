/*
 * Stays registered with the current UI system as a layout controller while enabled, and sizes its
 * rectangle one axis at a time from the layout utility's minimum or preferred size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rect == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast needs RectTransform::Axis to number horizontal 0 and vertical 1, as the choice of
    // mode above does.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddLayoutController(this);
    }
}

void ContentSizeFitter::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveLayoutController(this);
    }
}

} // namespace engine::ui
