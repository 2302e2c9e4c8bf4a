/*
 * Holds layout sizes set by hand and reports them unchanged beside those of the other elements on
 * its object. The setters only store: the layout's change check reads the values and so notices a
 * new one.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// Sizes set by hand for the layout groups; -1 leaves a size to the other elements.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    [[nodiscard]] bool ignoreLayout() const override { return ignoreLayout_; }
    // While this component is enabled, true keeps the object out of its parent group's children.
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    [[nodiscard]] float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { minWidth_ = value; }
    [[nodiscard]] float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { minHeight_ = value; }
    [[nodiscard]] float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    [[nodiscard]] float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    [[nodiscard]] float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    [[nodiscard]] float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    [[nodiscard]] int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int value) { layoutPriority_ = value; }

private:
    bool ignoreLayout_ = false;
    // Negative is no opinion, so a fresh element changes no size; 0 is an opinion and can win.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // One above the default of 0, so a preferred width of 80 here beats an Image's 32 on the same
    // object.
    int layoutPriority_ = 1;
};

} // namespace engine::ui
