/*
 * Answers what size an object asks for on one axis by polling the enabled layout elements among
 * its components. The min, preferred and flexible getters each hand GetLayoutProperty a small
 * function that reads one width or height, and it picks a single winner by priority. Axis 0 means
 * width and any other value means height.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace engine::ui {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property,
                                       float defaultValue) {
    // A null rectangle yields zero here, whatever default the caller passed.
    if (rect == nullptr) {
        return 0.0f;
    }
    float value = defaultValue;
    int best = INT_MIN;
    for (const auto& component : rect->gameObject()->components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (element == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        const float candidate = property(*element);
        // A negative answer means the element has no opinion, so it cannot displace a
        // lower-priority element that does.
        if (candidate < 0.0f) {
            continue;
        }
        const int priority = element->layoutPriority();
        // With answers 50 at priority 0, then 30 and 40 at priority 1, the value goes 50, 30, 40:
        // a higher priority wins even with a smaller size.
        if (priority > best) {
            value = candidate;
            best = priority;
        } else if (priority == best && candidate > value) {
            value = candidate;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The preferred size is never below the minimum, so a preferred 20 with a minimum 35 gives 35.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace engine::ui
