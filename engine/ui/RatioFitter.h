#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// Keeps its rectangle at a width-to-height ratio: one side follows the other, or it fits
// inside (or covers) its parent.
class RatioFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    FitMode fitMode = FitMode::None;
    float aspectRatio = 1.0f;

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    [[nodiscard]] bool AddSettings(LayoutHash& hash) const override {
        hash.Add(static_cast<int>(fitMode));
        hash.Add(aspectRatio);
        return true;
    }
    void UpdateRect();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
