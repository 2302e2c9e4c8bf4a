/*
 * Draws one slot of the player's weapon set as a button and turns its click into a choice or a
 * purchase. Everything is read afresh from the player's controller through RelatedSlot, so the
 * button keeps no copy of the slot's state. UpdateImage runs whenever the button is enabled and
 * again after a purchase.
 */
#include "game/weapons/UIWeaponHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/WeaponDialogPanel.h"
#include "game/weapons/WeaponHooks.h"
#include "game/weapons/WeaponManager.h"

void UIWeaponHelper::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnClick", &UIWeaponHelper::OnClick);
    table.Add("UpdateImage", &UIWeaponHelper::UpdateImage);
}

void UIWeaponHelper::Start() {
    if (!Button) {
        Button = GetComponent<engine::ui::Button>();
    }
    if (!ButtonIcon) {
        ButtonIcon = GetComponent<engine::ui::Image>();
    }
}

void UIWeaponHelper::OnEnable() {
    UpdateImage();
}

// The result points into the Slots vector, so use it at once and don't keep it.
const WeaponController::WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    const WeaponController* holder = WeaponHooks::Get().PlayerWeaponController();
    if (holder == nullptr || RelatedSlotIndex < 0 ||
        RelatedSlotIndex >= static_cast<int>(holder->WeaponSet.Slots.size())) {
        return nullptr;
    }
    return &holder->WeaponSet.Slots[static_cast<std::size_t>(RelatedSlotIndex)];
}

bool UIWeaponHelper::SlotIsLocked() const {
    const WeaponController::WeaponSlot* slot = RelatedSlot();
    // A slot that can't be found counts as not locked, which gives it the empty look.
    return slot != nullptr && !slot->Available();
}

void UIWeaponHelper::UpdateImage() {
    const WeaponController::WeaponSlot* slot = RelatedSlot();
    const Weapon* weapon = slot != nullptr ? slot->WeaponPrefab.get() : nullptr;
    const bool locked = SlotIsLocked();
    if (engine::ui::Image* icon = WeaponIcon.get()) {
        // A weapon's icon wins over the lock, so the locked sprite shows only on a slot without a
        // weapon.
        if (weapon != nullptr) {
            icon->SetSprite(weapon->image);
        } else if (locked) {
            const ShopManager* shop = ShopManager::Instance();
            icon->SetSprite(shop != nullptr ? shop->ShopIcons.LockedSlotSprite : nullptr);
        } else {
            icon->SetSprite(EmptySlotIcon);
        }
    }
    if (engine::ui::Button* button = Button.get()) {
        // An empty slot has nothing to take; a locked one can still be bought.
        button->SetInteractable(weapon != nullptr || locked);
    }
    if (engine::GameObject* mark = WaterMark.get()) {
        mark->SetActive(weapon == nullptr);
    }
}

void UIWeaponHelper::OnClick() {
    const WeaponController::WeaponSlot* slot = RelatedSlot();
    if (slot == nullptr) {
        return;
    }
    if (SlotIsLocked()) {
        // The purchase may finish after this button is destroyed, so the callback holds a checked
        // handle and not a raw pointer.
        engine::Ptr<UIWeaponHelper> self(this);
        WeaponDialogPanel::BuyWeaponSlot(slot->BuyToUnlock, [self] {
            if (UIWeaponHelper* helper = self.get()) {
                helper->UpdateImage();
            }
        });
        return;
    }
    if (WeaponController* holder = WeaponHooks::Get().PlayerWeaponController()) {
        holder->ChooseSlot(RelatedSlotIndex);
    }
    // The panel closes even when ChooseSlot refuses, for example because the set is locked.
    if (WeaponManager* manager = WeaponManager::Instance()) {
        manager->CloseWeaponPanel();
    }
}
