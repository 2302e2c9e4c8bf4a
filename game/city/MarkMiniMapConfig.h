#pragma once

#include "engine/core/DataAsset.h"
#include "engine/math/Color.h"

#include <memory>

namespace engine {
class Sprite;
}

// A map mark's style as data; MarkForMiniMap::Setup copies it into a mark. Scales are in
// hundred-thousandths, as marks are authored.
class MarkMiniMapConfig : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> arrowIcon;
    bool rotateArrow = true;
    bool fullMapArrow = true;
    float notFullMapVisibleRange = 0.0f;
    engine::Color iconColor = engine::Color::white;
    float iconScale = 20.0f;
    float arrowScale = 90.0f;
    float sortLayer = 0.0f;
    bool highLight = false;
    float highLightScale = 1.0f;
    int scaleCounterReduction = 8;
};
