#pragma once

#include "engine/core/DataAsset.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace UITemplate {

// A promoted app of the offline ads: its store page, rating and pictures.
class AppInfo : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    // The app's shown name (the asset's own name is its path).
    std::string name;
    int feedbackCount = 0;
    // 0..5 stars.
    float rate = 0.0f;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> fullScreenSplash;
    std::shared_ptr<engine::Sprite> bannerSplash;
    // The store link; only http and https addresses are ever opened.
    std::string packageName;
};

} // namespace UITemplate
