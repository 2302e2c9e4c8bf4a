#pragma once

#include "engine/core/Component.h"

// The ad facade. For now only the interstitial request the menus and the device test make;
// with no ad controller in the game it does nothing, as every facade call does then.
class AdsManager : public engine::Component {
public:
    static void ShowFullscreenAd();
};
