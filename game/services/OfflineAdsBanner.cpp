/*
 * Picks the strip's picture by orientation: both portrait directions take Port, everything else
 * takes Land. Without an Image on the object nothing changes.
 */
#include "game/services/OfflineAdsBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void OfflineAdsBanner::ShowFor(engine::ScreenOrientation orientation) {
    const bool portrait = orientation == engine::ScreenOrientation::Portrait ||
                          orientation == engine::ScreenOrientation::PortraitUpsideDown;
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) {
        image->SetSprite(portrait ? Port : Land);
    }
}
