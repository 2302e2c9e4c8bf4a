#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The area UI elements are laid out in and drawn on. A root canvas in a screen-space mode
// covers the screen: its rectangle is the screen size divided by the scale factor, and in
// overlay mode its world space is screen pixels. In camera mode it stands planeDistance in
// front of worldCamera (overlay without one). A nested canvas is an ordinary element that
// groups its own graphics and may sort them on its own.
class Canvas : public Component {
public:
    [[nodiscard]] RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    [[nodiscard]] Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance = 100.0f;

    // Set by the canvas scaler on a root canvas.
    [[nodiscard]] float scaleFactor() const;
    void SetScaleFactor(float factor);
    [[nodiscard]] float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // Higher draws later and is hit first. A nested canvas sorts on its own only with
    // overrideSorting; otherwise it reads its parent canvas's order.
    [[nodiscard]] int sortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    bool pixelPerfect = false;

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    // The nearest enabled canvas above (not this one).
    [[nodiscard]] Canvas* parentCanvas() const;
    [[nodiscard]] RectTransform* rectTransform() const;

    // Brings every canvas and rectangle up to date and runs the layout now.
    static void ForceUpdateCanvases();

    // Fits a root screen-space canvas to the screen (the UI calls it every frame).
    void Drive();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ptr<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

} // namespace engine
