/*
 * Sends analytics on play time, money and frame rate. SendEvents waits out the start threshold,
 * sends the first events, then reports stored frame rates or, lacking them, measures and stores
 * new ones. FixedUpdate counts the minutes played and repeats the periodic events. The flag
 * firstEventIsSent joins the two, holding the repeats back until the routine has begun sending.
 */
#include "game/scene/AnalyticsController.h"

#include "engine/time/Time.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/services/BaseAnalyticsManager.h"

#include <cstdlib>

namespace {

void Send(AnalyticEventActionType type, const std::string& valueName, const std::string& value) {
    if (BaseAnalyticsManager* hub = BaseAnalyticsManager::Instance()) {
        hub->SendEvent(type, valueName, value);
    }
}

// 100, 1k, 10k: thousands shortened.
std::string Short(int value) {
    // Whole division drops the remainder: 999 stays 999, while 1500 becomes 1k.
    return value < 1000 ? std::to_string(value) : std::to_string(value / 1000) + "k";
}

} // namespace

void AnalyticsController::Start() {
    StartRoutine(SendEvents());
}

engine::Routine AnalyticsController::SendEvents() {
    co_await engine::WaitForSeconds(TimeThresholdToStartSendingEvents);
    firstEventIsSent = true;
    // The label is fixed text, so changing the threshold does not change it.
    Send(AnalyticEventActionType::T, "TInGame", "20sec");
    SendPeriodicEvents();
    const int normal = BaseProfile::ResolveValue<int>(NormalFPSHash, NotMeasured);
    const int spike = BaseProfile::ResolveValue<int>(SpikeFPSHash, NotMeasured);
    const int percent = BaseProfile::ResolveValue<int>(SpikePercentHash, NotMeasured);
    // All three values must be stored; if one is absent, the whole measurement is made anew.
    if (normal != NotMeasured && spike != NotMeasured && percent != NotMeasured) {
        SendPerformanceEvents(normal, spike, percent);
        co_return;
    }
    co_await fpsCountersController.StartCount([this] { StoreMeasurement(); });
}

void AnalyticsController::StoreMeasurement() {
    const int normal = fpsCountersController.NormalFPS.GetFPS();
    const int spike = fpsCountersController.SpikeFPS.GetFPS();
    const int percent = fpsCountersController.GetPercentageFPSAtUpperBound();
    {
        BaseProfile::SaveBatch batch;
        BaseProfile::StoreValue(normal, NormalFPSHash);
        BaseProfile::StoreValue(spike, SpikeFPSHash);
        BaseProfile::StoreValue(percent, SpikePercentHash);
    }
    SendPerformanceEvents(normal, spike, percent);
}

void AnalyticsController::FixedUpdate() {
    const float now = engine::Time::timeSinceLevelLoad();
    // Stands before the firstEventIsSent test, so minutes are counted even while the events are
    // still held back.
    if (now - alreadyConsideredTime > 60.0f) {
        alreadyConsideredTime = now;
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
            info->ChangeInfoValue(PlayerInfoType::TotalTimeInGame, 1, false);
        }
    }
    if (!firstEventIsSent) {
        return;
    }
    timer += engine::Time::fixedDeltaTime();
    if (timer >= TimePeriodToRepeatSendingEvents) {
        timer = 0.0f;
        SendPeriodicEvents();
    }
}

void AnalyticsController::SendPeriodicEvents() const {
    if (PlayerInfoManager::Instance() == nullptr) {
        return;
    }
    const int received = PlayerInfoManager::TotalReceivedMoney();
    // Made positive, so a total kept as a negative number can be compared with the thresholds.
    const int spent = std::abs(PlayerInfoManager::TotalSpentMoney());
    const int minutes = PlayerInfoManager::TotalTimeInGame();
    for (const int v : ReceivedMoneyEventsValues) {
        // Each threshold reached is sent, not just the highest, and again at every repeat: with
        // 100 and 1000 listed, 1500 received sends 100 and 1k.
        if (v <= received) {
            Send(AnalyticEventActionType::M, "MReceived", Short(v));
        }
    }
    for (const int v : SpentMoneyEventsValues) {
        if (v <= spent) {
            Send(AnalyticEventActionType::M, "MSpent", Short(v));
        }
    }
    for (const int v : TimeInGameEventsValues) {
        if (v <= minutes) {
            // 60 is sent as 60M and 120 as 2H. Hours are whole, so a threshold of 90 would read
            // 1H.
            Send(AnalyticEventActionType::T, "TInGame",
                 v <= 60 ? std::to_string(v) + "M" : std::to_string(v / 60) + "H");
        }
    }
}

void AnalyticsController::SendPerformanceEvents(int normalFPS, int spikeFPS,
                                                int spikePercent) const {
    Send(AnalyticEventActionType::P, "FNormal", GetRange(normalFPS, NormalFPSRanges));
    Send(AnalyticEventActionType::P, "FSpike", GetRange(spikeFPS, SpikeFPSRanges));
    Send(AnalyticEventActionType::P, "FPercent", GetRange(spikePercent, SpikePercentageRanges));
}

std::string AnalyticsController::GetRange(int x, const std::vector<int>& ranges) {
    if (ranges.empty()) {
        return "";
    }
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
        // Both bounds are included and the first match wins: with ranges 0, 30, 60, a value of 30
        // gives 0-30 and 31 gives 30-60.
        if (ranges[i] <= x && x <= ranges[i + 1]) {
            return std::to_string(ranges[i]) + "-" + std::to_string(ranges[i + 1]);
        }
    }
    // With the same ranges, 75 fits no pair and gives 60+. A single-entry list always ends here.
    return std::to_string(ranges.back()) + "+";
}
