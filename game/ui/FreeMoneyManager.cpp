/*
 * Turns a button click into a help offer of free gems or free money, and runs SlowUpdate through a
 * timer object that Awake creates and FixedUpdate drives.
 */
#include "game/ui/FreeMoneyManager.h"

#include "game/ui/HelpfullAdsManager.h"

void FreeMoneyManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ButtonClick", &FreeMoneyManager::ButtonClick);
}

void FreeMoneyManager::Awake() {
    // The lambda calls the virtual SlowUpdate, so an override in a derived class runs on this
    // timer.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdateTime);
}

void FreeMoneyManager::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void FreeMoneyManager::ButtonClick() {
    if (HelpfullAdsManager* help = HelpfullAdsManager::Instance()) {
        help->OfferAssistance(ByGems ? HelpfullAdsType::FreeGems : HelpfullAdsType::FreeMoney, {});
    }
}

float FreeMoneyManager::UpdateTime() {
    const HelpfullAdsManager* help = HelpfullAdsManager::Instance();
    return help != nullptr ? help->HelpTimerLength : 0.0f;
}
