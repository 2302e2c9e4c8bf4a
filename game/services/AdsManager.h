#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/render/Screen.h"
#include "game/services/AdsResult.h"

#include <functional>

namespace engine {
class RectTransform;
}

// The ad facade: each static call goes to the ad controller, and does nothing without one.
// In a scene it also reserves the banner strip at the bottom of the screen.
class AdsManager : public engine::Component {
public:
    static void ShowFullscreenAd();
    static void ShowFullscreenAd(const std::function<void(AdsResult)>& callback);
    [[nodiscard]] static bool IsFullscreenReady();
    [[nodiscard]] static bool IsRewardReady();
    static void ShowRewardAd(const std::function<void(AdsResult)>& callback);
    static void DropFullscreenCountdown();
    static void ReloadBanner();
    static void PauseByAds(bool pause);

    // The scene's manager: the one that woke last, else the first found in the scene.
    [[nodiscard]] static AdsManager* CurrentInstance();

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The same request as ShowFullscreenAd, with a callback that logs the result.
    void ShowFullscreenAdLocal();
    // Banner on exactly while asked and ads are enabled; the strip follows.
    void ToggleBanner(bool showBanner);
    void UpdateBanner();
    void UpdateBannerSize();
    // The strip `height` high at the bottom, the main panel the rest.
    void SetBannerSize(float height);
    void ChangeOrientation(engine::ScreenOrientation orientation);
    // 90, 50 or 33 by the screen's height in density-independent rows, scaled to the canvas;
    // 0 with the banner off.
    [[nodiscard]] float BannerHeight() const;

    // Shared by the scenes' managers and the controller.
    static inline bool BannerEnabled = true;

    engine::Ptr<engine::RectTransform> BannerPanel;
    engine::Ptr<engine::RectTransform> MainPanel;
    bool ActiveOnAwake = true;
    engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::Unknown;
    float dpxRatio = 1.0f;

private:
    static inline engine::Ptr<AdsManager> currentInstance;
};
