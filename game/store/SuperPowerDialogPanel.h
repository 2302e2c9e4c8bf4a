#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/ShopDialogPanel.h"

#include <vector>

// A slot button of the shop's super-power dialog. For now its slot and the kind of ability it
// takes; the dialog's choice comes with the shop dialogs.
class DialogSuperpowerSlotHelper : public engine::Component {
public:
    int SlotIndex = 0;
    AbilityType SlotType = AbilityType::Active;
};

// The shop's super-power dialog. For now its slot buttons, which give the ability slots that
// load.
class SuperPowerDialogPanel : public ShopDialogPanel {
public:
    std::vector<engine::Ptr<DialogSuperpowerSlotHelper>> DialogHelpers;
};
