/*
 * Resizes the element to the pixel size of the texture part it shows.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

void RawImage::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!texture_ || rect == nullptr) {
        return;
    }
    // With both anchors together the size delta is the size itself: a 256-pixel width shown
    // through a uvRect width of 0.5 gives 128.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({std::round(static_cast<float>(texture_->width()) * uvRect.width),
                        std::round(static_cast<float>(texture_->height()) * uvRect.height)});
}

} // namespace engine::ui
