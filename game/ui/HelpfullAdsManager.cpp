/*
 * Makes help offers: OfferAssistance checks readiness, finds the matching offer and opens the
 * yes/no dialog, whose answer leads to Accepted or Declined. Between question and answer the
 * pending offer and its callback sit in lastHelpfulAds and lastCallback. Either answer restarts
 * the cooldown measured from lastHelpTime.
 */
#include "game/ui/HelpfullAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/MainThreadExecuter.h"
#include "game/services/AdsManager.h"
#include "game/ui/HelpfulAds.h"
#include "game/ui/UniversalYesNoPanel.h"

#include <stdexcept>
#include <utility>

engine::Ptr<HelpfullAdsManager> HelpfullAdsManager::instance;

std::string ToString(HelpfullAdsType type) {
    switch (type) {
    case HelpfullAdsType::None:
        return "None";
    case HelpfullAdsType::Heal:
        return "Heal";
    case HelpfullAdsType::Time:
        return "Time";
    case HelpfullAdsType::Stamina:
        return "Stamina";
    case HelpfullAdsType::VehicleRepair:
        return "VehicleRepair";
    case HelpfullAdsType::Money:
        return "Money";
    case HelpfullAdsType::Ammo:
        return "Ammo";
    case HelpfullAdsType::FreeMoney:
        return "FreeMoney";
    case HelpfullAdsType::FreeGems:
        return "FreeGems";
    case HelpfullAdsType::Ressurect:
        return "Ressurect";
    }
    // Reached only by a value outside the named kinds, which is given as its number: 12 becomes
    // "12".
    return std::to_string(static_cast<int>(type));
}

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (!instance) {
        engine::Log::Error("HelpfullAdsManager is not initialized");
        return nullptr;
    }
    return instance.get();
}

void HelpfullAdsManager::Awake() {
    instance = this;
    helps.clear();
    for (HelpfulAds* help : gameObject()->GetComponentsInChildren<HelpfulAds>(true)) {
        helps.emplace_back(help);
    }
    // Back-dating by a full cooldown lets the first offer come without a wait: woken at time 10
    // with a length of 60, the stamp is -50, and the time check passes as soon as the clock is
    // past 10.
    lastHelpTime = engine::Time::time() - HelpTimerLength;
}

bool HelpfullAdsManager::IsReady() const {
    return engine::Time::time() > lastHelpTime + HelpTimerLength && AdsManager::IsRewardReady();
}

HelpfulAds* HelpfullAdsManager::GetAdsByType(HelpfullAdsType helpType) const {
    for (const auto& help : helps) {
        if (help && help->HelpType() == helpType) {
            return help.get();
        }
    }
    return nullptr;
}

void HelpfullAdsManager::DecraseLastofferTime() {
    lastHelpTime -= HelpTimerLength;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType,
                                         const std::function<void(bool)>& helpCallback) {
    LastAskedType = helpType;
    ++AskedCount;
    if (!IsReady()) {
        if (helpCallback) {
            helpCallback(false);
        }
        return;
    }
    HelpfulAds* help = GetAdsByType(helpType);
    if (help == nullptr) {
        throw std::runtime_error("HelpfullAds for " + ToString(helpType) + " type not found!");
    }
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (dialog == nullptr) {
        engine::Log::Error("HelpfullAdsManager: no yes/no dialog to offer the help");
        if (helpCallback) {
            helpCallback(false);
        }
        return;
    }
    lastHelpfulAds = help;
    lastCallback = helpCallback;
    // The answer can come after this manager is destroyed, so the lambdas hold a Ptr and test it
    // instead of capturing a bare this.
    const engine::Ptr<HelpfullAdsManager> self(this);
    dialog->DisplayOffer(
        "", help->Message,
        [self] {
            if (self) {
                self->Accepted();
            }
        },
        [self] {
            if (self) {
                self->Declined();
            }
        },
        false);
}

void HelpfullAdsManager::Declined() {
    lastHelpTime = engine::Time::time();
    // Taken out and cleared before the call: if the callback makes a new offer, clearing
    // afterwards would wipe that offer's fields.
    std::function<void(bool)> callback = std::move(lastCallback);
    lastCallback = nullptr;
    lastHelpfulAds = nullptr;
    if (callback) {
        callback(false);
    }
}

void HelpfullAdsManager::Accepted() {
    // The cooldown runs from the Yes, not from the end of the video.
    lastHelpTime = engine::Time::time();
    const engine::Ptr<HelpfullAdsManager> self(this);
    AdsManager::ShowRewardAd([self](AdsResult result) {
        // Packed as a closure so that MainThreadExecuter can take it over from the ad callback.
        // self is tested when the closure runs, as the manager may be gone by then.
        auto answer = [self, result] {
            if (!self) {
                return;
            }
            std::function<void(bool)> callback = std::move(self->lastCallback);
            const engine::Ptr<HelpfulAds> help = self->lastHelpfulAds;
            self->lastCallback = nullptr;
            self->lastHelpfulAds = nullptr;
            // Any result other than Finished applies no help and reports false.
            const bool watched = result == AdsResult::Finished;
            if (watched && help) {
                help->HelpAccepted();
            }
            if (callback) {
                callback(watched);
            }
        };
        if (MainThreadExecuter* executer = MainThreadExecuter::Instance()) {
            executer->Run(std::move(answer));
        } else {
            answer();
        }
    });
}
