/*
 * Checks how a shop dialog refreshes its slots and how a slot passes clicks back to it.
 * UpdatePanel asks the dialog about availability, image and highlight for its slots in turn, and
 * each helper turns the answers into button state, colour and icon. A later OnClick reads the
 * BuyFirst mark left by that refresh to choose between BuySlot and ProceedSlot, so a refresh has
 * to come before the click. RecordingDialog gives fixed answers by slot index and logs the calls,
 * which makes their order testable. The last test opens and closes the dialog through ShopManager.
 */
#include "game/shop/ShopDialogPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shop/DialogSlotHelper.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;

// A dialog that records the calls it gets, and marks BuyFirst on slot 1 in its availability
// check as the weapon dialog does.
class RecordingDialog : public ShopDialogPanel {
public:
    void ProceedSlot(DialogSlotHelper* helper) override {
        calls.push_back("proceed " + std::to_string(helper->SlotIndex));
    }
    void BuySlot(DialogSlotHelper* helper) override {
        calls.push_back("buy " + std::to_string(helper->SlotIndex));
    }
    bool CheckAvailable(DialogSlotHelper* helper, GameItem* item) override {
        calls.push_back("available " + std::to_string(helper->SlotIndex));
        // Answers depend on the index alone: slot 0 is available and highlighted, slot 1 available
        // but to be bought first, slot 2 unavailable.
        helper->BuyFirst = helper->SlotIndex == 1;
        // Keeps the item as the dialog was given it, so a test can see what a refresh without an
        // argument passes on.
        seen = item;
        return helper->SlotIndex != 2;
    }
    bool CheckHighlighted(DialogSlotHelper* helper, GameItem* /*item*/) override {
        calls.push_back("highlighted " + std::to_string(helper->SlotIndex));
        return helper->SlotIndex == 0;
    }
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* helper) override {
        // The suffix records the value of BuyFirst at the time of the call. If the image were
        // asked for before the check, slot 1 would be logged without it on the first refresh.
        calls.push_back(std::string("image ") + std::to_string(helper->SlotIndex) +
                        (helper->BuyFirst ? " locked" : ""));
        return helper->BuyFirst ? lock : nullptr;
    }

    std::vector<std::string> calls;
    GameItem* seen = nullptr;
    std::shared_ptr<engine::Sprite> lock = std::make_shared<engine::Sprite>();
};

class ShopDialogPanelTest : public testing_support::SceneFixture {
protected:
    ShopDialogPanelTest() {
        dialog = Create("Dialog")->AddComponent<RecordingDialog>();
        for (int i = 0; i < 3; ++i) {
            GameObject* object = Create("Slot" + std::to_string(i));
            object->transform()->SetParent(dialog->transform(), false);
            // The image and button sit on the slot's own object and are not assigned to the
            // helper, which has to find them itself; the item icon is a child and is linked by
            // hand.
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            auto* helper = object->AddComponent<DialogSlotHelper>();
            GameObject* icon = Create("ItemIcon");
            icon->transform()->SetParent(object->transform(), false);
            helper->ItemIcon = icon->AddComponent<engine::ui::Image>();
            helper->DialogPanel = dialog;
            helper->SlotIndex = i;
            // The order of this list is the order in which UpdatePanel visits the slots.
            dialog->DialogHelpers.emplace_back(helper);
            helpers.push_back(helper);
        }
        item = Create("Item")->AddComponent<GameItem>();
    }

    RecordingDialog* dialog = nullptr;
    std::vector<DialogSlotHelper*> helpers;
    GameItem* item = nullptr;
};

// The check runs before the image (which reads what the check noted), slot by slot; the
// dialog keeps its item through a refresh without one.
TEST_F(ShopDialogPanelTest, EachSlotIsCheckedThenDrawnThenHighlightedAndTheItemIsKept) {
    dialog->UpdatePanel(item);
    EXPECT_EQ(dialog->currItem.get(), item);
    const std::vector<std::string> expected{"available 0", "image 0",        "highlighted 0",
                                            "available 1", "image 1 locked", "highlighted 1",
                                            "available 2", "image 2",        "highlighted 2"};
    EXPECT_EQ(dialog->calls, expected);

    // Cleared so that the pointer found below must come from the second refresh.
    dialog->seen = nullptr;
    dialog->UpdatePanel();
    EXPECT_EQ(dialog->currItem.get(), item);
    EXPECT_EQ(dialog->seen, item) << "a refresh without an item checks the kept one";
}

// Before its Start a slot already takes its own button and back image; the colour, the
// interactable state and the icon follow the dialog's answers.
TEST_F(ShopDialogPanelTest, SlotsAreGreyedHighlightedAndShowTheirIconOnlyWithASprite) {
    dialog->UpdatePanel(item);
    struct Case {
        int slot;
        bool interactable;
        Color colour;
        bool iconShown;
    };
    // The expected colours come from an untouched helper, so changing the default colours does not
    // break the test.
    const DialogSlotHelper defaults;
    // Slot 1 stays interactable although it is locked, because a click on it is how the purchase
    // starts. Its icon shows as GetImage returned the lock; the other two slots got no sprite.
    for (const Case& c : {Case{0, true, defaults.HighlightedColor, false},
                          Case{1, true, defaults.AvailavleColor, true},
                          Case{2, false, defaults.NotAvailavleColor, false}}) {
        const DialogSlotHelper* helper = helpers[static_cast<std::size_t>(c.slot)];
        ASSERT_NE(helper->Button.get(), nullptr);
        ASSERT_NE(helper->ButtonIcon.get(), nullptr);
        EXPECT_EQ(helper->Button->interactable(), c.interactable) << c.slot;
        EXPECT_EQ(helper->ButtonIcon->color(), c.colour) << c.slot;
        EXPECT_EQ(helper->ItemIcon->enabled(), c.iconShown) << c.slot;
    }
    EXPECT_EQ(helpers[1]->ItemIcon->sprite(), dialog->lock);

    // The lock bought: the slot's icon goes.
    helpers[1]->UpdateSlot(true, nullptr, false);
    // UpdateSlot with no sprite must hide an icon that was showing before, not just leave a new
    // one off.
    EXPECT_FALSE(helpers[1]->ItemIcon->enabled());
}

// A slot to buy first asks for its purchase, another one acts; a slot without a dialog does
// nothing.
TEST_F(ShopDialogPanelTest, AClickBuysALockedSlotAndProceedsWithAnOpenOne) {
    dialog->UpdatePanel(item);
    // Drops the nine calls of the refresh, leaving only what the clicks cause.
    dialog->calls.clear();
    helpers[1]->OnClick();
    helpers[0]->OnClick();
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"buy 1", "proceed 0"}));

    helpers[2]->DialogPanel = nullptr;
    helpers[2]->OnClick();
    // Still the two calls from the earlier clicks: the slot without a dialog added none.
    EXPECT_EQ(dialog->calls.size(), 2u);
}

// Closing goes through the shop: the dialog and the backdrop behind it are hidden.
TEST_F(ShopDialogPanelTest, DeinitClosesTheShopsOpenDialog) {
    ShopManager* shop = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        shop = Create("Shop")->AddComponent<ShopManager>();
    }
    GameObject* placeholder = Create("DialogPlaceholder");
    // The dialog lives under the placeholder, so it is visible only when both objects are active.
    dialog->transform()->SetParent(placeholder->transform(), false);
    shop->Links.DialogPanelPlaceholder = placeholder->transform();
    dialog->DialogPanelTypes = {ItemsTypes::Weapon};
    // The list takes the scene's own dialog, which lets the test check the very object that the
    // shop opens for a weapon.
    shop->Links.DialogPanelPrefabs.emplace_back(dialog);
    item->Type = ItemsTypes::Weapon;
    // Both are hidden first, so the assertion on activeInHierarchy proves that opening turned on
    // the dialog and its parent.
    dialog->gameObject()->SetActive(false);
    placeholder->SetActive(false);

    shop->OpenDialogPanel(item);
    ASSERT_TRUE(dialog->gameObject()->activeInHierarchy());
    EXPECT_EQ(dialog->currItem.get(), item);
    dialog->Deinit();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(placeholder->activeSelf());
}

} // namespace
