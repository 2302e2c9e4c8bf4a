#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UISystem.h"

#include <cstdint>
#include <memory>

namespace engine {
class Camera;
class Canvas;
class Material;
class RectTransform;
} // namespace engine

namespace engine::ui {

// The per-graphic draw state the fades work on: a colour multiplied into the graphic's own.
struct CanvasRenderer {
    Color color = Color::white;
    bool cull = false;

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    [[nodiscard]] float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

// Base of everything drawn on a canvas (images, texts). A graphic that is a raycast target
// takes pointer hits inside its rectangle, unless a filter above it (a canvas group that
// does not block, a mask the point lies outside of) says no.
class Graphic : public Component {
public:
    Graphic();
    Graphic(const Graphic& other);

    [[nodiscard]] const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    bool maskable = true;

    // The material it is drawn with: the one set, else the default "UI/Default" material
    // every graphic of the world shares.
    [[nodiscard]] std::shared_ptr<Material> material() const;
    // Null (or the default itself) returns the graphic to the default material.
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether a material of its own is set.
    [[nodiscard]] bool hasOwnMaterial() const { return material_ != nullptr; }
    [[nodiscard]] static std::shared_ptr<Material> defaultGraphicMaterial();

    [[nodiscard]] CanvasRenderer& canvasRenderer() { return canvasRenderer_; }
    [[nodiscard]] const CanvasRenderer& canvasRenderer() const { return canvasRenderer_; }
    // The nearest enabled canvas above or on this object.
    [[nodiscard]] Canvas* canvas() const;
    [[nodiscard]] RectTransform* rectTransform() const;
    // Its place in its canvas's draw order; -1 when it is under no canvas. Kept until the
    // hierarchy or some graphic's or canvas's switching on or off changes.
    [[nodiscard]] int depth() const;
    // Every kept depth is looked at again: a graphic or canvas was switched on or off.
    static void DrawOrderChanged() { ++drawOrderChanges_; }
    // Alpha as drawn: the colour's, the renderer's and the canvas groups' multiplied.
    [[nodiscard]] float renderedAlpha() const;
    [[nodiscard]] Color renderedColor() const;

    // Whether a hit at the point counts: walks the filters on this object and above it.
    [[nodiscard]] virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera) const;

    // Fades the renderer's colour (alpha, or rgb, or both) to the target over `duration`
    // seconds; a new fade replaces the running one.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale,
                        bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    [[nodiscard]] Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}
    // Kept for code that marks graphics for redraw; drawing state is read when needed.
    void SetAllDirty() {}
    void SetVerticesDirty() {}
    void SetLayoutDirty() {}

    // One step of a fade (the UI runs it).
    void ApplyTween(const UISystem::ColorTween& tween, float t);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::uint64_t drawOrderChanges_ = 0;
    // The kept depth and the change counts it was found at.
    mutable int keptDepth_ = -1;
    mutable std::uint64_t keptPathChanges_ = ~std::uint64_t{0};
    mutable std::uint64_t keptDrawOrderChanges_ = ~std::uint64_t{0};

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    CanvasRenderer canvasRenderer_;
    std::shared_ptr<Material> material_;
};

} // namespace engine::ui
