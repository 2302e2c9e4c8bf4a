#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// Keeps its rectangle at a width-to-height ratio: one side follows the other, or it fits
// inside (or covers) its parent.
class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    [[nodiscard]] bool AddSettings(LayoutHash& hash) const override {
        hash.Add(static_cast<int>(aspectMode));
        hash.Add(aspectRatio);
        return true;
    }
    void UpdateRect();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
