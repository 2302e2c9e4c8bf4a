/*
 * Finds the mask's graphic and rectangle on its own object and tests pointer positions against
 * that rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

RectTransform* Mask::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Without a graphic the mask does not count as enabled, though it still filters pointer hits
// below.
bool Mask::MaskEnabled() const {
    return isActiveAndEnabled() && graphic() != nullptr;
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const {
    // A disabled mask refuses nothing.
    if (!isActiveAndEnabled()) {
        return true;
    }
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint,
                                                              eventCamera);
}

} // namespace engine::ui
