#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The screen shown while a full-screen ad loads; asked to hide, it goes on the next frame.
class AdsLoadingScreenView : public engine::Component {
public:
    void ActivateLoadingScreen();
    void HideLoadingScreen();

    void Update() override;

    bool NeedToBeClosed = false;

private:
    int closeAfterFrame = 0;
};

// Names a scene's ad loading screen.
class AdsBlockScreenHolder : public engine::Component {
public:
    engine::Ptr<AdsLoadingScreenView> adsBlockScreen;
};
