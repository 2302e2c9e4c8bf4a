/*
 * Sizes a rectangle to a width-to-height ratio, either from its own other side or from its parent.
 * While enabled it is registered with the UI as a layout controller, and the horizontal layout
 * pass then does the work for both axes through UpdateRect.
 */
#include "engine/ui/RatioFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void RatioFitter::UpdateRect() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // The ratio is used as a divisor below, so zero and negative values leave the rectangle alone.
    if (rect == nullptr || fitMode == FitMode::None || aspectRatio <= 0.0f) {
        return;
    }
    switch (fitMode) {
    case FitMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        rect->rect().width / aspectRatio);
        break;
    case FitMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        rect->rect().height * aspectRatio);
        break;
    case FitMode::FitInParent:
    case FitMode::EnvelopeParent: {
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::one);
        rect->SetAnchoredPosition(Vector2::zero);
        const Rect parent = rect->parentRect();
        // For a 200 by 100 parent and ratio 1, fitting inside takes 100 off the width (100 by
        // 100), while covering adds 100 to the height (200 by 200).
        Vector2 sizeDelta = Vector2::zero;
        // Stretched anchors: the size delta is what the ratio takes off (or adds to) the parent.
        if ((parent.height * aspectRatio < parent.width) != (fitMode == FitMode::FitInParent)) {
            sizeDelta.y = parent.width / aspectRatio - parent.height;
        } else {
            sizeDelta.x = parent.height * aspectRatio - parent.width;
        }
        rect->SetSizeDelta(sizeDelta);
        break;
    }
    case FitMode::None:
        break;
    }
}

void RatioFitter::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddLayoutController(this);
    }
    // Applies the ratio at once, even when there is no UI to register with.
    UpdateRect();
}

void RatioFitter::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveLayoutController(this);
    }
}

} // namespace engine::ui
