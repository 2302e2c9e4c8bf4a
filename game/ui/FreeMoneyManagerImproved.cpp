/*
 * Keeps the free-money button in step with whether a help offer can be made. A click passes the
 * request to the base class and turns the button off; SlowUpdate later sets it again from the
 * manager's readiness.
 */
#include "game/ui/FreeMoneyManagerImproved.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/HelpfullAdsManager.h"

void FreeMoneyManagerImproved::RegisterMethods(engine::MethodTable& table) {
    FreeMoneyManager::RegisterMethods(table);
    table.Add("ButtonClick", &FreeMoneyManagerImproved::ButtonClick);
}

void FreeMoneyManagerImproved::Awake() {
    // The base Awake creates the timer behind SlowUpdate; without this call the button would not
    // be refreshed.
    FreeMoneyManager::Awake();
    if (MoneyButton) {
        button = MoneyButton->GetComponent<engine::ui::Button>();
        if (!button) {
            button = MoneyButton->GetComponentInChildren<engine::ui::Button>(true);
        }
    }
}

void FreeMoneyManagerImproved::ButtonClick() {
    FreeMoneyManager::ButtonClick();
    SetAvailable(false);
}

void FreeMoneyManagerImproved::SlowUpdate() {
    // Quiet when the scene has no offers: the button just stays off.
    const bool ready = HelpfullAdsManager::Exists() && HelpfullAdsManager::Instance()->IsReady();
    SetAvailable(ready);
}

void FreeMoneyManagerImproved::SetAvailable(bool available) {
    if (HideOnDeactivate) {
        if (MoneyButton) {
            MoneyButton->SetActive(available);
        }
    } else if (button) {
        button->SetInteractable(available);
    }
}
