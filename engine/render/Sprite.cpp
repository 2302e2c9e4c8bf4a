/*
 * Builds sprites from a checked texture rectangle and computes their box in world units. Create
 * refuses bad input with a logged error and null, so its sprites have a positive size and scale,
 * which bounds() relies on when dividing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit,
                                       const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite.Create needs a texture");
        return nullptr;
    }
    // Touching the edge is allowed: on a texture 64 wide, x 32 with width 32 passes and width 33
    // is refused.
    if (rect.x < 0.0f || rect.y < 0.0f || rect.width <= 0.0f || rect.height <= 0.0f ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height())) {
        Log::Error("Could not create sprite: the rectangle lies outside the texture");
        return nullptr;
    }
    if (border.x < 0.0f || border.y < 0.0f || border.z < 0.0f || border.w < 0.0f ||
        border.x + border.z > rect.width || border.y + border.w > rect.height) {
        Log::Error("Could not create sprite: the border does not fit the rectangle");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The name is read before the move on the next line empties the pointer.
    sprite->SetName(texture->name());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    // Normalised to pixels: 0.5 of a width of 64 is stored as 32.
    sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border_ = border;
    return sprite;
}

Bounds Sprite::bounds() const {
    const Vector3 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.2f};
    // The offset from pivot to middle: 64 pixels wide with pivot 0 at 100 per unit gives 0.32, and
    // a central pivot gives 0.
    const Vector3 centre{(rect_.width * 0.5f - pivot_.x) / pixelsPerUnit_,
                         (rect_.height * 0.5f - pivot_.y) / pixelsPerUnit_, 0.0f};
    return Bounds(centre, size);
}

} // namespace engine
