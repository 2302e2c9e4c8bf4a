/*
 * Sends the button's level to QualityManager and redraws from the stored level when UpdateQuality
 * is raised. The subscription runs from Awake to OnDestroy, and OnEnable refreshes the state as
 * well.
 */
#include "game/ui/QualityButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/QualityManager.h"

void QualityButton::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetQualityLvl", &QualityButton::SetQualityLvl);
}

void QualityButton::Awake() {
    QualityManager::UpdateQuality().Add(this, &QualityButton::UpdateState);
}

void QualityButton::OnDestroy() {
    QualityManager::UpdateQuality().Remove(this, &QualityButton::UpdateState);
}

void QualityButton::OnEnable() {
    UpdateState();
}

void QualityButton::SetQualityLvl() {
    // No redraw is needed here: ChangeQuality ends in SetQuality, which raises UpdateQuality and
    // so reaches UpdateState.
    QualityManager::ChangeQuality(QualityLvl, ApplyNow);
}

void QualityButton::UpdateState() {
    const bool current = QualityManager::QualityLvl() == QualityLvl;
    if (OnStateObject) {
        OnStateObject->SetActive(current);
    }
    if (OffStateObject) {
        OffStateObject->SetActive(!current);
    }
}
