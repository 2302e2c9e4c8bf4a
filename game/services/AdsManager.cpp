#include "game/services/AdsManager.h"

#include "game/services/AdsController.h"

using UITemplate::AdsController;

void AdsManager::ShowFullscreenAd() {
    ShowFullscreenAd(nullptr);
}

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
