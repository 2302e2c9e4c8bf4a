/*
 * Mirrors the shared list of running power-ups as pooled timer items. CheckActualPowerUp runs when
 * the panel is enabled and then periodically through FixedUpdate: it returns the items of stopped
 * power-ups, has FillContent add missing ones and fits the panel to the number tracked.
 * FillContent enters a power-up in the tracked list and the status map together, and the check
 * removes it from both.
 */
#include "game/store/PowerUpTimeStatusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PowerUpTimeStatusItem.h"
#include "game/store/StuffManager.h"

#include <algorithm>

void PowerUpTimeStatusPanel::Awake() {
    slowUpdate.emplace([this] { CheckActualPowerUp(); }, CheckActualPowerUpPeriod);
    image = GetComponent<engine::ui::Image>();
    // Takes the ratio already set, so the first check writes only a different one.
    if (RatioFitter) {
        lastAspectRatio = RatioFitter->aspectRatio;
    }
}

void PowerUpTimeStatusPanel::OnEnable() {
    CheckActualPowerUp();
}

void PowerUpTimeStatusPanel::FixedUpdate() {
    if (slowUpdate) {
        slowUpdate->ProceedOnFixedUpdate();
    }
}

void PowerUpTimeStatusPanel::CheckActualPowerUp() {
    const auto& running = StuffManager::ActivePowerUps;
    for (auto it = trackedPowerUps.begin(); it != trackedPowerUps.end();) {
        GameItemPowerUp* powerUp = it->get();
        if (std::find(running.begin(), running.end(), *it) != running.end()) {
            ++it;
            continue;
        }
        const auto status = powerUpToStatus.find(powerUp);
        if (status != powerUpToStatus.end()) {
            // The map entry is dropped even if the item or the pool is already gone, so nothing
            // stale remains under this pointer.
            if (status->second && PoolManager::Exists()) {
                PoolManager::Instance().ReturnToPool(status->second.get());
            }
            powerUpToStatus.erase(status);
        }
        // Erasing yields the entry that follows, so the loop must not advance by itself here.
        it = trackedPowerUps.erase(it);
    }
    // What is still tracked also runs, so equal sizes mean nothing is left to add. Power-ups held
    // back by a limit keep the sizes apart and are tried again at each check.
    if (running.size() != trackedPowerUps.size()) {
        FillContent();
    }
    const auto count = static_cast<int>(trackedPowerUps.size());
    const bool shown = count > 0;
    if (image) {
        image->SetEnabled(shown);
    }
    if (GridLayoutGroup) {
        GridLayoutGroup->SetEnabled(shown);
    }
    if (RatioFitter) {
        RatioFitter->SetEnabled(shown);
        // With the default 0.5, three items give 3.5 and a fourth makes it 4.5.
        const float ratio = AdditionalAspectRatio + static_cast<float>(count);
        if (shown && ratio != lastAspectRatio) {
            RatioFitter->aspectRatio = ratio;
            lastAspectRatio = ratio;
        }
    }
}

void PowerUpTimeStatusPanel::FillContent() {
    if (!StatusItemPrefab || !PoolManager::Exists()) {
        return;
    }
    // A copy: taking an item from the pool may run code that changes the running list.
    const std::vector<engine::Ptr<GameItemPowerUp>> running = StuffManager::ActivePowerUps;
    for (const engine::Ptr<GameItemPowerUp>& powerUp : running) {
        if (MaxShowedItemsCount > 0 &&
            static_cast<int>(trackedPowerUps.size()) >= MaxShowedItemsCount) {
            break;
        }
        // The whole running list is walked each time, so power-ups that already have a timer must
        // be passed over.
        if (!powerUp || powerUp->OffCD || powerUpToStatus.contains(powerUp.get())) {
            continue;
        }
        // With a limit of 30, a power-up with 45 seconds left is passed over now and gets its
        // timer at a later check, once 30 or fewer remain.
        if (MinRemainingDurationToShow >= 1 &&
            powerUp->RemainingDuration > MinRemainingDurationToShow) {
            continue;
        }
        PowerUpTimeStatusItem* status =
            PoolManager::Instance().GetFromPool<PowerUpTimeStatusItem>(StatusItemPrefab.get());
        // Without an item the power-up stays untracked, so a later check asks the pool again.
        if (status == nullptr) {
            continue;
        }
        if (ContentContainer) {
            status->transform()->SetParent(ContentContainer.get(), false);
        }
        // Set after parenting, so the item ends at scale one whatever scale it had before.
        status->transform()->SetLocalScale(engine::Vector3::one);
        status->Init(powerUp.get());
        trackedPowerUps.push_back(powerUp);
        powerUpToStatus[powerUp.get()] = status;
    }
}
