#pragma once

#include "game/shop/DialogSlotHelper.h"
#include "game/weapons/WeaponController.h"

// A slot button of the shop's weapon dialog: slot SlotIndex of the default player's weapon set.
class DialogWeaponSlotHelper : public DialogSlotHelper {
public:
    // None when there is no default player or the index is outside its set.
    [[nodiscard]] const WeaponController::WeaponSlot* RelatedSlot() const;
};
