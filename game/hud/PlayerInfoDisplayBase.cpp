#include "game/hud/PlayerInfoDisplayBase.h"

#include "engine/core/Ptr.h"

void PlayerInfoDisplayBase::Awake() {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    if (values == nullptr) {
        Display();
        return;
    }
    // The values outlive the scene: a change after this display is gone must skip it.
    const engine::Ptr<PlayerInfoDisplayBase> self(this);
    values->AddOnValueChangedEvent(GetInfoType(), [self](int value) {
        if (PlayerInfoDisplayBase* display = self.get()) {
            display->OnChangeValue(value);
        }
    });
    InfoValue = values->GetInfoValue(GetInfoType());
    Display();
}

void PlayerInfoDisplayBase::OnChangeValue(int newValue) {
    InfoValue = newValue;
    Display();
}
