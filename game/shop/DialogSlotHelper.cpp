/*
 * Turns a dialog's decision about a slot into button state, colour and icon, and hands clicks back
 * to that dialog with the slot itself as argument. A missing dialog, button or image is skipped.
 */
#include "game/shop/DialogSlotHelper.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/ShopDialogPanel.h"

void DialogSlotHelper::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnClick", &DialogSlotHelper::OnClick);
}

void DialogSlotHelper::Start() {
    TakeOwnParts();
}

void DialogSlotHelper::TakeOwnParts() {
    // A reference that is already set is kept, so repeated calls change nothing once both parts
    // are found.
    if (!Button) {
        Button = GetComponent<engine::ui::Button>();
    }
    if (!ButtonIcon) {
        ButtonIcon = GetComponent<engine::ui::Image>();
    }
}

void DialogSlotHelper::OnClick() {
    ShopDialogPanel* panel = DialogPanel.get();
    if (panel == nullptr) {
        return;
    }
    if (BuyFirst) {
        panel->BuySlot(this);
    } else {
        panel->ProceedSlot(this);
    }
}

void DialogSlotHelper::UpdateSlot(bool IsAvailable, std::shared_ptr<engine::Sprite> sprite,
                                  bool highlighted) {
    TakeOwnParts();
    if (engine::ui::Button* button = Button.get()) {
        button->SetInteractable(IsAvailable);
    }
    if (engine::ui::Image* icon = ButtonIcon.get()) {
        // The highlight wins over availability: an unavailable highlighted slot has the highlight
        // colour but still can't be pressed.
        icon->SetColor(highlighted ? HighlightedColor
                                   : (IsAvailable ? AvailavleColor : NotAvailavleColor));
    }
    if (engine::ui::Image* icon = ItemIcon.get()) {
        // Taken before the move below, which leaves sprite null while SetEnabled still needs the
        // answer.
        const bool shown = sprite != nullptr;
        if (shown) {
            icon->SetSprite(std::move(sprite));
        }
        icon->SetEnabled(shown);
    }
}
