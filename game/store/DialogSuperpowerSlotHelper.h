#pragma once

#include "game/shop/DialogSlotHelper.h"
#include "game/shop/GameItemAbility.h"

// A slot button of the shop's super-power dialog: the kind of ability its slot takes. The slot
// index comes from the ability slots' start-up.
class DialogSuperpowerSlotHelper : public DialogSlotHelper {
public:
    AbilityType AbilityTypePanel = AbilityType::Passive;
};
