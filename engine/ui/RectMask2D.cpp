/*
 * Limits pointer hits to the object's own rectangle, leaving the screen-to-rectangle test to
 * RectTransformUtility.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const {
    // A disabled mask lets every point through, so it has no say in the hit test.
    if (!isActiveAndEnabled()) {
        return true;
    }
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint,
                                                              eventCamera);
}

} // namespace engine::ui
