#pragma once

#include "engine/core/Component.h"
#include "engine/render/Screen.h"

#include <memory>

namespace engine {
class Sprite;
}

// The self-promotion picture in the banner strip, shown while the SDK banner is not ready.
class OfflineAdsBanner : public engine::Component {
public:
    // Puts the landscape or the portrait picture on the strip's image.
    void ShowFor(engine::ScreenOrientation orientation);

    std::shared_ptr<engine::Sprite> Land;
    std::shared_ptr<engine::Sprite> Port;
};
