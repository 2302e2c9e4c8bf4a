#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/services/FPSCountersController.h"

#include <string>
#include <vector>

// Decides when the game reports: 20 s into the scene the start events and then, every 300 s,
// the money and play-time thresholds reached; the frame-rate ranges from the measurement taken
// once and stored. It also counts the play time, a minute per minute of scene time.
class AnalyticsController : public engine::Component {
public:
    static constexpr float TimeThresholdToStartSendingEvents = 20.0f;
    static constexpr float TimePeriodToRepeatSendingEvents = 300.0f;
    static constexpr const char* NormalFPSHash = "normalFPS";
    static constexpr const char* SpikeFPSHash = "spikeFPS";
    static constexpr const char* SpikePercentHash = "spikePercent";
    static constexpr int NotMeasured = -1000;

    void Start() override;
    void FixedUpdate() override;

    // a[i] + "-" + a[i + 1] of the first pair holding x; else the last entry + "+"; "" for
    // an empty array.
    [[nodiscard]] static std::string GetRange(int x, const std::vector<int>& ranges);

    // Scene data, ascending.
    std::vector<int> ReceivedMoneyEventsValues;
    std::vector<int> SpentMoneyEventsValues;
    std::vector<int> TimeInGameEventsValues; // minutes
    std::vector<int> NormalFPSRanges;
    std::vector<int> SpikeFPSRanges;
    std::vector<int> SpikePercentageRanges;

    int frameCount = 0;
    float movingAverageMs = 0.0f;
    float timer = 0.0f;
    float alreadyConsideredTime = 0.0f;
    bool firstEventIsSent = false;
    bool countFPS = false;
    FPSCountersController fpsCountersController;

private:
    engine::Routine SendEvents();
    void SendPeriodicEvents() const;
    void SendPerformanceEvents(int normalFPS, int spikeFPS, int spikePercent) const;
    void StoreMeasurement();
};
