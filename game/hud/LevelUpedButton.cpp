#include "game/hud/LevelUpedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "game/characters/PlayerInfoManager.h"

void LevelUpedButton::Awake() {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    Activator(values != nullptr ? values->GetInfoValue(PlayerInfoType::UpgradePoints) : 0);
    if (values != nullptr) {
        // The values outlive the scene: a change after this button is gone must skip it.
        const engine::Ptr<LevelUpedButton> self(this);
        values->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, [self](int points) {
            if (LevelUpedButton* button = self.get()) {
                button->Activator(points);
            }
        });
    }
}

void LevelUpedButton::Activator(int upgradePoints) {
    gameObject()->SetActive(upgradePoints > 0);
}
