#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>

class ShopDialogPanel;

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

// One slot button of a shop dialog: the icon of what the slot holds, its colour, and the
// click, which buys the slot first when it must be bought.
class DialogSlotHelper : public engine::Component {
public:
    // The button's handler: "OnClick".
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;

    // The dialog's BuySlot when the slot must be bought first, else its ProceedSlot.
    void OnClick();
    // Interactable exactly when available; the icon shown with a sprite, hidden without.
    virtual void UpdateSlot(bool IsAvailable, std::shared_ptr<engine::Sprite> sprite,
                            bool highlighted);

    engine::Ptr<ShopDialogPanel> DialogPanel;
    bool BuyFirst = false;
    int SlotIndex = 0;
    // Taken from the slot's own object when not set.
    engine::Ptr<engine::ui::Button> Button;
    engine::Ptr<engine::ui::Image> ButtonIcon;
    engine::Ptr<engine::ui::Image> ItemIcon;
    std::shared_ptr<engine::Sprite> EmptySlotIcon;
    engine::Color AvailavleColor = engine::Color::white;
    engine::Color NotAvailavleColor = engine::Color::gray;
    engine::Color HighlightedColor = engine::Color::yellow;

private:
    // The dialog may fill its slots before they start.
    void TakeOwnParts();
};
