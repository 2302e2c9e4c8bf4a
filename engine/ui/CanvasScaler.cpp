/*
 * Turns the chosen scale mode into a factor and pushes it, with a matching pixels-per-unit value,
 * into the root canvas on the same object. The factor is computed afresh on each Handle call, so a
 * new screen size takes effect at the next one. Enabling goes through the canvas's Drive instead
 * of writing the values directly.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// How many of the unit make an inch.
float PerInch(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters:
        return 2.54f;
    case CanvasScaler::Unit::Millimeters:
        return 25.4f;
    case CanvasScaler::Unit::Inches:
        return 1.0f;
    case CanvasScaler::Unit::Points:
        return 72.0f;
    case CanvasScaler::Unit::Picas:
        return 6.0f;
    }
    return 1.0f;
}
} // namespace

float CanvasScaler::ComputeScaleFactor() const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        // A zero or negative side would give an infinite or negative ratio, which the logarithm
        // below can't use.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
            return 1.0f;
        }
        const float byWidth = width / referenceResolution.x;
        const float byHeight = height / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms lets opposite ratios cancel: byWidth 2 and byHeight 0.5 at a
            // match of 0.5 average 1 and -1 to 0, a factor of 1, where a linear mean would give
            // 1.25.
            const float blend = Mathf::Lerp(std::log2(byWidth), std::log2(byHeight),
                                            Mathf::Clamp01(matchWidthOrHeight));
            return std::pow(2.0f, blend);
        }
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        }
        return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI;
        // At 96 dpi a point becomes 96 / 72, about 1.33 pixels.
        return dpi / PerInch(physicalUnit);
    }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas()) {
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor());
    float pixelsPerUnit = referencePixelsPerUnit;
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize) {
        // With the default 100 and 96, points give 100 * 72 / 96 = 75.
        pixelsPerUnit = referencePixelsPerUnit * PerInch(physicalUnit) / defaultSpriteDPI;
    }
    canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
}

void CanvasScaler::OnEnable() {
    if (auto* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
        canvas->Drive();
    }
}

} // namespace engine::ui
