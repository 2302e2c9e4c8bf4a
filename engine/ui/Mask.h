#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Graphic;

// Clips what lies below it to its graphic's rectangle; pointer hits outside it are refused.
class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    [[nodiscard]] Graphic* graphic() const;
    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] bool MaskEnabled() const;
    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint,
                                              Camera* eventCamera) const override;
};

} // namespace engine::ui
