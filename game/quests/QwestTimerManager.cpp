/*
 * Runs a single countdown for one quest at a time. StartCountdown arms the state, FixedUpdate
 * drains it and redraws the clock, and EndCountdown resets it, whether the time ran out or the
 * quest was cancelled. These methods share the remaining time and the quest pointer, so starting a
 * second countdown replaces the first.
 */
#include "game/quests/QwestTimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/ui/InGameLogManager.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Game::GlobalComponent::Qwest {

namespace {

// Under this many seconds left the player is offered more time.
constexpr float HelpOfferBelow = 5.0f;

} // namespace

QwestTimerManager& QwestTimerManager::Instance() {
    if (!instance) {
        throw std::runtime_error("Qwest Timer Manager not found!");
    }
    return *instance;
}

void QwestTimerManager::Awake() {
    instance = this;
}

void QwestTimerManager::StartCountdown(float timerValue, Qwest* qwest) {
    currentTimerValue = timerValue;
    // The full length is kept apart from the remaining time, because extensions by share are
    // reckoned from it.
    maxTimerValue = timerValue;
    countdown = true;
    currentQwest = qwest;
    UpdateDisplayedTime();
    ShowText(true);
}

void QwestTimerManager::FixedUpdate() {
    if (!countdown) {
        return;
    }
    if (currentTimerValue > 0.0f) {
        // The physics step, not the frame's time: this runs once a step.
        currentTimerValue -= engine::Time::fixedDeltaTime();
        // Asked again on each step below the limit. Time added during the call still counts in the
        // zero test below.
        if (currentTimerValue < HelpOfferBelow && HelpfullAdsManager::Exists()) {
            HelpfullAdsManager::Instance()->OfferAssistance(HelpfullAdsType::Time, {});
        }
        UpdateDisplayedTime();
    }
    // Tested apart from the subtraction, so a countdown started at 0 fails on its next step.
    if (currentTimerValue <= 0.0f) {
        Qwest* failed = currentQwest;
        if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
            // The hub hears of the failure while the countdown's state still stands; EndCountdown
            // clears it afterwards.
            hub->QwestFailed(failed);
        }
        EndCountdown();
    }
}

void QwestTimerManager::UpdateDisplayedTime() {
    // 75.4 s gives 1 and 15, shown as 01:15, and the text stays so until the value drops below 75.
    const float minutes = std::floor(currentTimerValue / 60.0f);
    const float seconds = std::floor(std::fmod(currentTimerValue, 60.0f));
    if (minutes == displayedMin && seconds == displayedSec) {
        return;
    }
    displayedMin = minutes;
    displayedSec = seconds;
    if (engine::ui::Text* text = TimerText.get()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes),
                      static_cast<int>(seconds));
        text->SetText(buffer);
    }
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    if (engine::ui::Text* text = TimerText.get()) {
        text->SetText("");
    }
    currentTimerValue = 0.0f;
    currentQwest = nullptr;
    displayedMin = 0.0f;
    displayedSec = 0.0f;
    ShowText(false);
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float procent) {
    // The argument is a fraction: 0.5 on a 60 s quest adds 30 s, however much time is left.
    const float added = maxTimerValue * procent;
    currentTimerValue += added;
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::AddQuestTime,
                                std::to_string(static_cast<int>(std::trunc(added))));
    }
}

void QwestTimerManager::AddAdditionalTime(float value) {
    currentTimerValue += value;
}

void QwestTimerManager::QwestCanceled(const Qwest* qwest) {
    if (qwest == currentQwest) {
        EndCountdown();
    }
}

void QwestTimerManager::ShowText(bool shown) {
    if (engine::ui::Text* text = TimerText.get()) {
        text->gameObject()->SetActive(shown);
    }
}

} // namespace Game::GlobalComponent::Qwest
