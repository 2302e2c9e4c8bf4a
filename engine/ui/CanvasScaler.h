#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Sets the scale factor of the root canvas on its object: a constant factor, a factor that
// fits a reference resolution to the screen, or one from the screen's physical density.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2
    };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The factor for the current screen.
    [[nodiscard]] float ComputeScaleFactor() const;
    // Writes it into the canvas (the canvas calls this when it fits itself to the screen).
    void Handle();

    void OnEnable() override;
};

} // namespace engine::ui
