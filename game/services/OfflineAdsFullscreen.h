#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/services/AdsResult.h"

#include <functional>

namespace engine {
class GameObject;
}

// A full-screen self-promotion ad shown by the game itself: the game pauses while it is up,
// and its close button appears after a few seconds of real time.
class OfflineAdsFullscreen : public engine::Component {
public:
    static constexpr float CloseButtonDelay = 5.0f;

    static void RegisterMethods(engine::MethodTable& table);

    // Pauses by ads, shows the ad (and its parent) and hides the close button for 5 s.
    void ShowAd(std::function<void(AdsResult)> adCallback);
    // The close button: releases the pause, hides every ad beside this one and answers
    // Skipped once.
    void Close();
    // The ad's picture.
    virtual void Click() {}

    void Update() override;

    // The caller of the ad up now.
    static inline std::function<void(AdsResult)> callback;

    engine::Ptr<engine::GameObject> CloseButton;
    // Real time at which the close button shows.
    float timeToEnableCoseButton = 0.0f;
};
