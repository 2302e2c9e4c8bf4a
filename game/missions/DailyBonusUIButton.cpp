/*
 * Passes a tap on a gift entry to the daily gift manager, which selects that entry; without a
 * manager the tap does nothing.
 */
#include "game/missions/DailyBonusUIButton.h"

#include "game/missions/DailyBonusesManager.h"

void DailyBonusUIButton::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnClick", &DailyBonusUIButton::OnClick);
}

void DailyBonusUIButton::OnClick() {
    if (DailyBonusesManager* manager = DailyBonusesManager::Instance()) {
        manager->SelectBonusUIButton(this);
    }
}
