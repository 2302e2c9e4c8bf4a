#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <memory>

namespace engine {

class Texture2D;

// A rectangle of a texture drawn as a 2D image; sizes in world units are pixels / pixelsPerUnit.
class Sprite : public Object {
public:
    // pivot is normalised (0..1 across the rectangle); border is in pixels (left, bottom,
    // right, top), the edges a sliced or tiled image keeps unstretched. A rectangle outside
    // the texture, or a negative border or one wider than the rectangle, is refused with an
    // error and gives null.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                                        const Rect& rect,
                                                        const Vector2& pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = 100.0f,
                                                        const Vector4& border = {});

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] Rect textureRect() const { return rect_; }
    // In pixels from the rectangle's bottom-left corner.
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] const Vector4& border() const { return border_; }
    [[nodiscard]] bool hasBorder() const {
        return border_.x > 0.0f || border_.y > 0.0f || border_.z > 0.0f || border_.w > 0.0f;
    }
    // In local units, centred on the pivot.
    [[nodiscard]] Bounds bounds() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

} // namespace engine
