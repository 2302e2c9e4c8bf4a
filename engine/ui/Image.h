#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace engine::ui {

// A sprite on a canvas: drawn whole, sliced, tiled or filled in part (a bar or a clock).
class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown instead of the sprite while set (the sprite swap of buttons uses it).
    [[nodiscard]] const std::shared_ptr<Sprite>& overrideSprite() const { return activeSprite(); }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    [[nodiscard]] const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    // A value of the origin enum that fits fillMethod.
    int fillOrigin = 0;
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    // Hits count only where the sprite's alpha reaches this (0: everywhere in the rect).
    float alphaHitTestMinimumThreshold = 0.0f;
    float pixelsPerUnitMultiplier = 1.0f;

    // Sprite pixels per canvas unit.
    [[nodiscard]] float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite.
    void SetNativeSize() override;

    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }

    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint,
                                              Camera* eventCamera) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    float fillAmount_ = 1.0f;
};

} // namespace engine::ui
