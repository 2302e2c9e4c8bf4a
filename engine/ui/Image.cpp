/*
 * Works out the sprite's size in canvas units for the layout and decides which pointer positions
 * hit it. Everything here reads activeSprite(), so an override sprite changes both the preferred
 * size and the hit shape. SetNativeSize uses the same preferred sizes the layout reads.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

// Without a sprite or a canvas, 100 takes the missing place. A sprite at 200, a canvas at 100 and
// a multiplier of 1 give 2, so a sprite 64 pixels wide prefers 32 units.
float Image::pixelsPerUnit() const {
    const float spritePixels = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
    const Canvas* own = canvas();
    const float reference = own != nullptr ? own->referencePixelsPerUnit() : 100.0f;
    return spritePixels / reference * pixelsPerUnitMultiplier;
}

float Image::preferredWidth() const {
    return activeSprite() ? activeSprite()->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    return activeSprite() ? activeSprite()->rect().height / pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!activeSprite() || rect == nullptr) {
        return;
    }
    // With both anchors at one point the size delta is the whole size, not an addition to the
    // parent's span.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({preferredWidth(), preferredHeight()});
}

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) {
        return true;
    }
    if (alphaHitTestMinimumThreshold > 1.0f) {
        return false;
    }
    const std::shared_ptr<Sprite>& shown = activeSprite();
    RectTransform* rect = rectTransform();
    if (!shown || !shown->texture() || rect == nullptr) {
        return true;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, eventCamera,
                                                                  local)) {
        return false;
    }
    const Rect area = rect->rect();
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return false;
    }
    // Where the point falls on the sprite, stretched over the rectangle.
    const float u = (local.x - area.x) / area.width;
    const float v = (local.y - area.y) / area.height;
    const Rect texels = shown->textureRect();
    // With area.x = -50 and width 100, local.x = 0 gives u = 0.5; texels from 32, 64 wide, then
    // give x = 64.
    const int x = static_cast<int>(std::floor(texels.x + u * texels.width));
    const int y = static_cast<int>(std::floor(texels.y + v * texels.height));
    return shown->texture()->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

} // namespace engine::ui
