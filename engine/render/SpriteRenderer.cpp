/*
 * Works out a sprite renderer's size and local bounds from its sprite, draw mode and flips;
 * without a sprite the bounds are default-built.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple && sprite_) {
        const Vector3 s = sprite_->bounds().size();
        return {s.x, s.y};
    }
    return size_;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) {
        return Bounds();
    }
    Bounds b = sprite_->bounds();
    if (drawMode_ != SpriteDrawMode::Simple) {
        b.SetSize({size_.x, size_.y, b.size().z});
    }
    if (flipX_) {
        // Mirrors about the local origin: a centre at x 0.5 moves to -0.5, size unchanged.
        b.center.x = -b.center.x;
    }
    if (flipY_) {
        b.center.y = -b.center.y;
    }
    return b;
}

} // namespace engine
