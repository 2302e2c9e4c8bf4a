/*
 * Shows an offline ad, holds back its close button for a while and reports the end through a
 * callback. ShowAd starts the ad pause, activates the objects and sets the deadline; Update waits
 * for that deadline, and Close lifts the pause, hides the ads and answers.
 */
#include "game/services/OfflineAdsFullscreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/services/AdsManager.h"

#include <utility>

void OfflineAdsFullscreen::RegisterMethods(engine::MethodTable& table) {
    table.Add("Close", &OfflineAdsFullscreen::Close);
    table.Add("Click", &OfflineAdsFullscreen::Click);
}

void OfflineAdsFullscreen::ShowAd(std::function<void(AdsResult)> adCallback) {
    callback = std::move(adCallback);
    AdsManager::PauseByAds(true);
    // Under an inactive parent the ad would stay hidden and its Update would not run, so the
    // parent is switched on too.
    if (engine::Transform* parent = transform()->parent()) {
        parent->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    if (CloseButton) {
        CloseButton->SetActive(false);
    }
    // Taken from the real-time clock, which keeps running when game time is stopped, so the button
    // still appears during a pause.
    timeToEnableCoseButton = engine::Time::realtimeSinceStartup() + CloseButtonDelay;
}

void OfflineAdsFullscreen::Update() {
    if (CloseButton && !CloseButton->activeSelf() &&
        engine::Time::realtimeSinceStartup() >= timeToEnableCoseButton) {
        CloseButton->SetActive(true);
    }
}

void OfflineAdsFullscreen::Close() {
    AdsManager::PauseByAds(false);
    if (engine::Transform* parent = transform()->parent()) {
        // Hides the other ads under the same parent along with this one; the parent itself is left
        // active.
        for (OfflineAdsFullscreen* ad :
             parent->gameObject()->GetComponentsInChildren<OfflineAdsFullscreen>()) {
            ad->gameObject()->SetActive(false);
        }
    }
    gameObject()->SetActive(false);
    // Cleared before the answer, so that an answer showing another ad keeps its own.
    std::function<void(AdsResult)> answer = std::move(callback);
    callback = nullptr;
    if (answer) {
        answer(AdsResult::Skipped);
    }
}
