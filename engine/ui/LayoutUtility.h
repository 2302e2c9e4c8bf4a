#pragma once

namespace engine {
class RectTransform;
}

namespace engine::ui {

class ILayoutElement;

// The sizes the layout elements on an object ask for, by priority.
class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform* rect, int axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform* rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform* rect, int axis);
    [[nodiscard]] static float GetMinWidth(const RectTransform* rect) {
        return GetMinSize(rect, 0);
    }
    [[nodiscard]] static float GetMinHeight(const RectTransform* rect) {
        return GetMinSize(rect, 1);
    }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform* rect) {
        return GetPreferredSize(rect, 0);
    }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform* rect) {
        return GetPreferredSize(rect, 1);
    }
    [[nodiscard]] static float GetFlexibleWidth(const RectTransform* rect) {
        return GetFlexibleSize(rect, 0);
    }
    [[nodiscard]] static float GetFlexibleHeight(const RectTransform* rect) {
        return GetFlexibleSize(rect, 1);
    }

    using Property = float (*)(const ILayoutElement&);
    // The value of the highest-priority element with an opinion (the largest among equals).
    [[nodiscard]] static float GetLayoutProperty(const RectTransform* rect, Property property,
                                                 float defaultValue);
};

} // namespace engine::ui
