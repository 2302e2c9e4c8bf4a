/*
 * Offers one sizing routine as two layout passes, axis 0 for horizontal and 1 for vertical, each
 * with its own fit mode.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// Sizes its own rectangle to what its layout elements ask for.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    // Both modes feed the hash, so that it reflects a change to either; a new setting that affects
    // Fit belongs here too.
    [[nodiscard]] bool AddSettings(LayoutHash& hash) const override {
        hash.Add(static_cast<int>(horizontalFit));
        hash.Add(static_cast<int>(verticalFit));
        return true;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

} // namespace engine::ui
