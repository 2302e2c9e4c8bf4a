/*
 * Holds what is needed to draw one sprite: the shared image, a tint, two flips, a draw mode and a
 * size. The setters only store; size() and localBounds() combine the values when asked, so setters
 * may be called in any order.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// Draws a sprite tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    // Member-wise: the copy shares the same Sprite but has its own settings.
    SpriteRenderer(const SpriteRenderer& other) = default;

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Null is allowed and leaves the renderer without an image.
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    [[nodiscard]] const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    [[nodiscard]] bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    [[nodiscard]] bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    [[nodiscard]] SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // Size in the sliced and tiled modes; the sprite's own size in simple mode.
    [[nodiscard]] Vector2 size() const;
    // Stored in simple mode too, but size() shows it there only while no sprite is set.
    void SetSize(const Vector2& size) { size_ = size; }

    [[nodiscard]] Bounds localBounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
};

} // namespace engine
