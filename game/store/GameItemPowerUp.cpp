/*
 * Keeps a power-up's running time and cooldown start in the profile, under keys made of a prefix
 * and the item ID. A purchase or refill sets the time from the bought count, Activate puts the
 * item on the shared running list, Update spends whole seconds, and Deactivate stamps the cooldown
 * start and takes the item off the list. Timers have to be read or written before a run starts,
 * which timersLoaded records.
 */
#include "game/store/GameItemPowerUp.h"

#include "engine/time/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/ShopManager.h"
#include "game/store/StuffManager.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>

namespace {

std::string Key(const char* prefix, int ID) {
    return prefix + std::to_string(ID);
}

// A timer of an old or damaged store may be missing or unreadable: the caller picks a default.
template <class T> std::optional<T> ReadTimer(const std::string& key) {
    if (!BaseProfile::HasKey(key)) {
        return std::nullopt;
    }
    try {
        return BaseProfile::GetValue<T>(key);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the stored value, so it is passed on instead of
        // being taken for a damaged timer.
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

bool GameItemPowerUp::CanBeEquiped() const {
    return OffCD || RemainingDuration >= 1 || !TimeManager::OnCoolDown(cdStartTime, Cooldawn);
}

void GameItemPowerUp::UpdateItem() {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || !shop->BoughtAlredy(this)) {
        return;
    }
    const std::optional<std::int64_t> cdStart =
        ReadTimer<std::int64_t>(Key(cdStartStorePrefix, ID));
    const std::optional<int> duration = ReadTimer<int>(Key(durationStorePrefix, ID));
    // Missing, the power-up is off cooldown and its time comes from the bought count.
    cdStartTime = cdStart.value_or(TimeManager::Now() - Cooldawn * TimeManager::TicksPerSecond);
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    if (duration) {
        RemainingDuration = *duration;
    } else {
        // This also stores the refilled time, so the next read finds the key.
        ResetDuration();
    }
    timersLoaded = true;
    // An active item is left out, since a refill here would hand back seconds it has already
    // spent.
    if (!isActive && !TimeManager::OnCoolDown(cdStartTime, Cooldawn)) {
        ResetDuration();
    }
}

void GameItemPowerUp::LoadSavedTimers() {
    if (const auto cdStart = ReadTimer<std::int64_t>(Key(cdStartStorePrefix, ID))) {
        cdStartTime = *cdStart;
        RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    }
    if (const auto duration = ReadTimer<int>(Key(durationStorePrefix, ID))) {
        RemainingDuration = *duration;
    }
    timersLoaded = true;
}

void GameItemPowerUp::ResetDuration() {
    const ShopManager* shop = ShopManager::Instance();
    // A count of 2 with a Duration of 60 gives 120 seconds; without a shop the count, and so the
    // time, is 0.
    const int count = shop != nullptr ? shop->GetBIValue(ID, ShopVariables.gemPrice) : 0;
    RemainingDuration = count * Duration;
    BaseProfile::StoreValue<int>(RemainingDuration, Key(durationStorePrefix, ID));
}

void GameItemPowerUp::OnBuy() {
    // The start is dated back by the whole cooldown, 600 seconds by default, so the cooldown has
    // already run out at the purchase.
    cdStartTime = TimeManager::Now() - Cooldawn * TimeManager::TicksPerSecond;
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    ResetDuration();
    SaveTimers();
    timersLoaded = true;
}

void GameItemPowerUp::Activate() {
    if (isActive) {
        return;
    }
    // Switched on again at start, before the shop showed it: the time left is the saved one,
    // not the zero of a fresh item, which would end it at once and save the zero.
    if (!timersLoaded) {
        LoadSavedTimers();
    }
    isActive = true;
    // A fraction of a second left from an earlier run must not count against this one.
    spent = 0.0f;
    StuffManager::ActivePowerUps.emplace_back(this);
}

void GameItemPowerUp::Deactivate() {
    if (!isActive) {
        return;
    }
    cdStartTime = TimeManager::Now();
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    SaveTimers();
    isActive = false;
    auto& running = StuffManager::ActivePowerUps;
    running.erase(std::remove(running.begin(), running.end(), engine::Ptr<GameItemPowerUp>(this)),
                  running.end());
}

void GameItemPowerUp::Update() {
    // With OffCD the running time is not spent, so such an item stays on until Deactivate is
    // called from elsewhere.
    if (!isActive || OffCD) {
        return;
    }
    spent += engine::Time::deltaTime();
    if (spent < 1.0f) {
        return;
    }
    // The fraction is carried over: 1.25 takes off 1 second and keeps 0.25, so uneven frames do
    // not make the countdown drift.
    const int seconds = static_cast<int>(spent);
    spent -= static_cast<float>(seconds);
    // A long frame can take several seconds at once; the bound makes the time land exactly on the
    // zero tested below.
    RemainingDuration = std::max(0, RemainingDuration - seconds);
    BaseProfile::StoreValue<int>(RemainingDuration, Key(durationStorePrefix, ID));
    if (RemainingDuration == 0) {
        Deactivate();
    }
}

void GameItemPowerUp::SaveTimers() const {
    // Lives until the function returns, so both writes fall within one batch.
    BaseProfile::SaveBatch batch;
    BaseProfile::StoreValue<std::int64_t>(cdStartTime, Key(cdStartStorePrefix, ID));
    BaseProfile::StoreValue<int>(RemainingDuration, Key(durationStorePrefix, ID));
}
