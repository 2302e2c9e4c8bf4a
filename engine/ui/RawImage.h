#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

// A texture on a canvas, shown through a rectangle of texture coordinates.
class RawImage : public Graphic {
public:
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Sizes the rectangle to the shown part of the texture.
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace engine::ui
