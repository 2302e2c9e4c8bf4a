#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Text;
}

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The countdown of a timed quest and its on-screen clock ("mm:ss"). Each physics step takes
// the step from the clock; under 5 s the help manager is asked for a time offer; at 0 the
// quest fails and the countdown ends.
class QwestTimerManager : public engine::Component {
public:
    // Throws "Qwest Timer Manager not found!" when none was set.
    [[nodiscard]] static QwestTimerManager& Instance();
    [[nodiscard]] static QwestTimerManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void FixedUpdate() override;

    void StartCountdown(float timerValue, Qwest* qwest);
    void EndCountdown();
    // Adds that share of the quest's full time and logs the whole seconds added.
    void AddAdditionalTimeOfProcentMaxTime(float procent);
    void AddAdditionalTime(float value);
    // Ends the countdown when it is that quest's.
    void QwestCanceled(const Qwest* qwest);
    // Writes the clock when its minutes or seconds changed.
    void UpdateDisplayedTime();

    [[nodiscard]] bool Counting() const { return countdown; }
    [[nodiscard]] float CurrentValue() const { return currentTimerValue; }
    [[nodiscard]] const Qwest* CurrentQwest() const { return currentQwest; }

    engine::Ptr<engine::ui::Text> TimerText;

private:
    void ShowText(bool shown);

    bool countdown = false;
    float currentTimerValue = 0.0f;
    float maxTimerValue = 0.0f;
    Qwest* currentQwest = nullptr;
    float displayedMin = 0.0f;
    float displayedSec = 0.0f;

    static inline engine::Ptr<QwestTimerManager> instance;
};

} // namespace Game::GlobalComponent::Qwest
