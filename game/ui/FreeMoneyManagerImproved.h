#pragma once

#include "engine/core/Ptr.h"
#include "game/ui/FreeMoneyManager.h"

namespace engine::ui {
class Button;
}

// The free-money button that is off after a click and on again exactly while an offer can
// be made (checked every second): disabled, or hidden with HideOnDeactivate.
class FreeMoneyManagerImproved : public FreeMoneyManager {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void ButtonClick() override;
    void SlowUpdate() override;

    bool HideOnDeactivate = false;
    // The button of MoneyButton, or the first among its children.
    engine::Ptr<engine::ui::Button> button;

private:
    void SetAvailable(bool available);
};
