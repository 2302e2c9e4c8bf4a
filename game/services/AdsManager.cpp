/*
 * Passes ad requests on to the controller and sizes two panels so that the game area makes room
 * for the banner strip. Awake, ToggleBanner and the orientation check in FixedUpdate end in
 * UpdateBannerSize, which turns the banner flag, the screen height and the density into a height.
 * BannerEnabled has to be set before that, since a disabled banner gives a height of 0. The flag
 * is static and outlives a scene's manager, so Awake sets it anew.
 */
#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ScreenUtils.h"
#include "game/services/AdsController.h"
#include "game/services/AdsProfiler.h"
#include "game/services/OfflineAdsBanner.h"

#include <string>

using UITemplate::AdsController;

namespace {

const char* ResultName(AdsResult result) {
    switch (result) {
    case AdsResult::Failed:
        return "Failed";
    case AdsResult::Skipped:
        return "Skipped";
    case AdsResult::Finished:
        return "Finished";
    }
    // Reached only by a value outside the three enumerators, which is then logged as a failure.
    return "Failed";
}

bool IsLandscape(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::LandscapeLeft ||
           orientation == engine::ScreenOrientation::LandscapeRight;
}

bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

} // namespace

void AdsManager::ShowFullscreenAd() {
    ShowFullscreenAd(nullptr);
}

// Without a controller the callback is dropped uncalled, so a caller must not rely on it to go on.
void AdsManager::ShowFullscreenAd(const std::function<void(AdsResult)>& callback) {
    if (AdsController* controller = AdsController::Instance()) {
        controller->ShowFullscreenAd(callback);
    }
}

bool AdsManager::IsFullscreenReady() {
    const AdsController* controller = AdsController::Instance();
    return controller != nullptr && controller->IsFullscreenReady();
}

bool AdsManager::IsRewardReady() {
    const AdsController* controller = AdsController::Instance();
    return controller != nullptr && controller->IsRewardReady();
}

void AdsManager::ShowRewardAd(const std::function<void(AdsResult)>& callback) {
    if (AdsController* controller = AdsController::Instance()) {
        controller->ShowRewardAd(callback);
    }
}

void AdsManager::DropFullscreenCountdown() {
    if (AdsController* controller = AdsController::Instance()) {
        controller->DropFullscreenCountdown();
    }
}

void AdsManager::ReloadBanner() {
    if (AdsController* controller = AdsController::Instance()) {
        controller->ReloadBanner();
    }
}

void AdsManager::PauseByAds(bool pause) {
    if (AdsController* controller = AdsController::Instance()) {
        controller->PauseByAds(pause);
    }
}

AdsManager* AdsManager::CurrentInstance() {
    // The scene is searched only while the pointer is empty; Awake fills it, which spares later
    // calls the search.
    if (!currentInstance) {
        currentInstance = engine::FindObjectOfType<AdsManager>();
    }
    return currentInstance.get();
}

void AdsManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ShowFullscreenAdLocal", &AdsManager::ShowFullscreenAdLocal);
    table.Add("ToggleBanner", &AdsManager::ToggleBanner);
}

void AdsManager::Awake() {
    currentInstance = this;
    const float dpi = engine::Screen::dpi();
    // A density reported as 0 leaves the ratio at its default of 1, which matters because
    // BannerHeight divides by it. Android counts 160 dpi as one pixel per density-independent
    // pixel, so 480 dpi gives a ratio of 3.
    if (dpi != 0.0f) {
        dpxRatio = dpi / 160.0f;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The size decides the orientation; only a square screen, which tells nothing, falls back on
    // what the device reports.
    if (width > height) {
        currentOrientation = engine::ScreenOrientation::Landscape;
    } else if (height > width) {
        currentOrientation = engine::ScreenOrientation::Portrait;
    } else {
        currentOrientation = engine::Screen::orientation();
    }
    BannerEnabled = AdsProfiler::AdsEnabled() && ActiveOnAwake;
    ToggleBanner(BannerEnabled);
}

void AdsManager::OnDestroy() {
    // When a newer manager has already taken the pointer, the end of the older one must not clear
    // it.
    if (currentInstance.get() == this) {
        currentInstance = nullptr;
    }
}

void AdsManager::ShowFullscreenAdLocal() {
    ShowFullscreenAd([](AdsResult result) {
        engine::Log::Info(std::string("ShowFullscreenAdLocal Callback result: ") +
                          ResultName(result));
    });
}

void AdsManager::ToggleBanner(bool showBanner) {
    BannerEnabled = showBanner && AdsProfiler::AdsEnabled();
    UpdateBannerSize();
    UpdateBanner();
}

void AdsManager::UpdateBanner() {
    if (AdsController* controller = AdsController::Instance()) {
        controller->ToggleBanner(BannerEnabled);
    }
}

float AdsManager::BannerHeight() const {
    if (!BannerEnabled) {
        return 0.0f;
    }
    // A height of 1920 pixels at ratio 3 makes 640 rows and a banner of 50; at ratio 2 it makes
    // 960 rows and a banner of 90. Both bounds are exclusive: exactly 720 rows still give 50, and
    // exactly 400 give 33.
    const float rows = static_cast<float>(engine::Screen::height()) / dpxRatio;
    float height = 33.0f;
    if (rows > 720.0f) {
        height = 90.0f;
    } else if (rows > 400.0f) {
        height = 50.0f;
    }
    // The thresholds use this object's dpxRatio, while the result is scaled by the ScreenUtils
    // ratios: with 3 and 1.5 there, a 50 becomes 100.
    return height * ScreenUtils::DpxRatio() / ScreenUtils::ScaleRatio();
}

void AdsManager::UpdateBannerSize() {
    SetBannerSize(BannerHeight());
}

void AdsManager::SetBannerSize(float height) {
    if (MainPanel) {
        MainPanel->SetSizeDelta({0.0f, -height});
    }
    if (BannerPanel) {
        BannerPanel->SetSizeDelta({0.0f, height});
        // Inactive children are searched too, so an offline banner that is hidden at the moment
        // still learns the orientation.
        if (auto* offline = BannerPanel->gameObject()->GetComponentInChildren<OfflineAdsBanner>(
                /*includeInactive=*/true)) {
            offline->ShowFor(currentOrientation);
        }
    }
}

void AdsManager::ChangeOrientation(engine::ScreenOrientation orientation) {
    ReloadBanner();
    // Stored before the resize, because SetBannerSize hands this value to the offline banner.
    currentOrientation = orientation;
    UpdateBannerSize();
}

void AdsManager::FixedUpdate() {
    // While the banner is off, a turned screen is not followed. The first step after it comes back
    // on catches up, since the present size is compared with the stored orientation. Equal width
    // and height match neither branch and change nothing.
    if (!BannerEnabled) {
        return;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width > height && !IsLandscape(currentOrientation)) {
        ChangeOrientation(engine::ScreenOrientation::Landscape);
    } else if (height > width && !IsPortrait(currentOrientation)) {
        ChangeOrientation(engine::ScreenOrientation::Portrait);
    }
}
