/*
 * Declares a component that takes part in raycast filtering, using the rectangle of the object it
 * sits on, so it needs no graphic of its own.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A rectangular clip without a graphic.
class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint,
                                              Camera* eventCamera) const override;
};

} // namespace engine::ui
