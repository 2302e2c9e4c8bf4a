/*
 * Connects animation property names to functions that write one float into a UI component. The
 * vector and colour setters read the whole value, replace one part and hand it back through the
 * component's public setter, so the other parts keep what they had. Channel and axis are template
 * parameters because Register takes each function as a template argument and passes it only the
 * component and the value.
 */
#include "engine/ui/UIAnimatedProperties.h"

#include "engine/core/AnimatedProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

void SetGroupAlpha(CanvasGroup& group, float value) {
    group.SetAlpha(value);
}

// Channels 0 to 3 are r, g, b and a. Writing 0.5 to channel 3 of (1, 0, 0, 1) gives (1, 0, 0,
// 0.5).
template <int Channel> void SetColorChannel(Graphic& graphic, float value) {
    Color color = graphic.color();
    color[Channel] = value;
    graphic.SetColor(color);
}

// Axis 0 is x and 1 is y, as in SetSizeDelta.
template <int Axis> void SetAnchoredPosition(RectTransform& rect, float value) {
    Vector2 position = rect.anchoredPosition();
    position[Axis] = value;
    rect.SetAnchoredPosition(position);
}

template <int Axis> void SetSizeDelta(RectTransform& rect, float value) {
    Vector2 size = rect.sizeDelta();
    size[Axis] = value;
    rect.SetSizeDelta(size);
}

} // namespace

void RegisterAnimatedProperties() {
    // The initialiser of a function-local static runs on the first call only, even with several
    // threads, so repeated calls do not register the names again.
    static const bool registered = [] {
        AnimatedProperties::Register<CanvasGroup, &SetGroupAlpha>("m_Alpha");
        AnimatedProperties::Register<Graphic, &SetColorChannel<0>>("m_Color.r");
        AnimatedProperties::Register<Graphic, &SetColorChannel<1>>("m_Color.g");
        AnimatedProperties::Register<Graphic, &SetColorChannel<2>>("m_Color.b");
        AnimatedProperties::Register<Graphic, &SetColorChannel<3>>("m_Color.a");
        AnimatedProperties::Register<RectTransform, &SetAnchoredPosition<0>>(
            "m_AnchoredPosition.x");
        AnimatedProperties::Register<RectTransform, &SetAnchoredPosition<1>>(
            "m_AnchoredPosition.y");
        AnimatedProperties::Register<RectTransform, &SetSizeDelta<0>>("m_SizeDelta.x");
        AnimatedProperties::Register<RectTransform, &SetSizeDelta<1>>("m_SizeDelta.y");
        return true;
    }();
    (void)registered;
}

} // namespace engine::ui
