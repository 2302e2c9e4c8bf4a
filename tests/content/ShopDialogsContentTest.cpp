/*
 * Plays the shop's dialogs by touch, from the pause menu to the slot that receives the purchase.
 * The pistol's path runs through a locked slot, a yes/no question and a second touch on the same
 * slot; the ability's path starts at its info panel and needs the purchase first. Results are read
 * from the dialog's slot helpers and from the saved loadout, and for the pistol from the weapon
 * set on the body too. The last test checks how the dialogs are built and linked, without opening
 * them.
 */
#include "content/scenes/Items.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopDialogs.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/shop/DialogSlotHelper.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/store/DialogSuperpowerSlotHelper.h"
#include "game/store/SuperPowerDialogPanel.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponDialogPanel.h"
#include "tests/content/GameplayFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

class ShopDialogsContentTest : public testing_support::GameplayFixture {
protected:
    // Slots are found by name, so index 5 means the child "Slot5". Null covers both a missing
    // object and a missing helper.
    static const DialogSlotHelper* Slot(const std::string& dialog, int index) {
        GameObject* object = GameObject::Find(dialog + "/Slot" + std::to_string(index));
        return object != nullptr ? object->GetComponent<DialogSlotHelper>() : nullptr;
    }

    // Must stay declared before weaponDialog: members are initialised in declaration order, and
    // the path below is built from this one.
    const std::string shopPanel = content::scenes::ShopPanelObject;
    const std::string weaponDialog =
        shopPanel + "/DialogPlaceholder/" + content::scenes::WeaponDialogObject;
};

// A player buys the pistol in the shop: the weapon dialog asks for a slot, offering the
// pistol's own slot and the locked universal one. The locked slot is bought for gems through
// the yes/no question, then takes the pistol.
TEST_F(ShopDialogsContentTest, ABoughtPistolGoesIntoTheSlotTheDialogBuysAndChooses) {
    using content::scenes::GlockItemID;
    using content::scenes::WeaponSlotItemID;
    LoadGame();
    // Both currencies are needed: money pays for the pistol, gems for the slot's unlock.
    PlayerInfoManager::SetMoney(1000);
    PlayerInfoManager::SetGems(100);
    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ShopManager* shop = ShopManager::Instance();
    ASSERT_TRUE(ShopManager::IsOpen());
    // The entry in the list carries the name of the pistol's template, which is why that constant
    // ends the path.
    Tap(shopPanel + "/Elements/" + content::scenes::WeaponsCategory + "/Viewport/Content/" +
        content::scenes::GlockTemplate);
    ASSERT_NE(shop->SelectedItem(), nullptr);
    ASSERT_EQ(shop->SelectedItem()->GameItem->ID, GlockItemID);
    Tap(shopPanel + "/BuyPanel/BuyButton");
    ASSERT_TRUE(shop->BoughtAlredy(GlockItemID));

    GameObject* dialog = GameObject::Find(weaponDialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeInHierarchy()) << "buying a weapon in the shop asks for its slot";
    for (int slot = 0; slot < content::scenes::WeaponDialogSlots; ++slot) {
        const DialogSlotHelper* helper = Slot(weaponDialog, slot);
        ASSERT_NE(helper, nullptr) << slot;
        // Slot 5 answers touches although it is locked, because touching it is how its purchase
        // begins.
        EXPECT_EQ(helper->Button->interactable(), slot == 2 || slot == 5) << slot;
    }
    const DialogSlotHelper* universal = Slot(weaponDialog, 5);
    EXPECT_TRUE(universal->BuyFirst);
    // A locked slot uses its item icon to show the lock, so an enabled icon does not mean that a
    // weapon is there.
    EXPECT_TRUE(universal->ItemIcon->enabled());
    EXPECT_EQ(universal->ItemIcon->sprite(), shop->ShopIcons.LockedSlotSprite);

    Tap(weaponDialog + "/Slot5");
    GameObject* question = GameObject::Find("UI/Overlay/YesNoPanel/Content");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->activeSelf()) << "the locked slot asks for its unlock item";
    const GameItem* unlock = shop->GetItem(WeaponSlotItemID);
    // The expected question is put together from the item's own price and name, so retuning either
    // does not break the test. A price of 20 must read as a question about spending 20 diamonds on
    // the item.
    EXPECT_EQ(GameObject::Find("UI/Overlay/YesNoPanel/Content/MessageText")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "你真的想要用" + std::to_string(unlock->ShopVariables.price) + "钻石购买" +
                  unlock->ShopVariables.Name);
    // Agreeing buys the unlock only. The pistol is not placed until the slot is touched again.
    Tap("UI/Overlay/YesNoPanel/Content/YesButton");
    EXPECT_FALSE(question->activeSelf());
    EXPECT_TRUE(shop->BoughtAlredy(WeaponSlotItemID));
    EXPECT_LT(PlayerInfoManager::Gems(), 100);
    EXPECT_TRUE(dialog->activeInHierarchy()) << "the dialog stays, refreshed";
    // Read through the pointer fetched before the purchase, so the refresh has to update the
    // existing helpers in place and not replace them.
    EXPECT_FALSE(universal->BuyFirst);
    EXPECT_FALSE(universal->ItemIcon->enabled()) << "the bought slot is empty";

    Tap(weaponDialog + "/Slot5");
    EXPECT_FALSE(dialog->activeInHierarchy()) << "a free slot takes the weapon and closes";
    auto* holder = root->GetComponent<WeaponController>();
    // The choice must show in two places: the weapon set on the body and the loadout that is
    // saved.
    ASSERT_NE(holder->WeaponSet.WeaponInSlot(5), nullptr);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at("WeaponSlot5"), GlockItemID);
    // The pistol's own slot was free as well, so this shows that the touched slot was used and not
    // the first one that fits.
    EXPECT_TRUE(holder->WeaponSet.SlotIsEmpty(2));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// A player buys the super kick and opens its slots from the ability panel: only the three
// active slots take it; a click puts it in the first and closes the dialog.
TEST_F(ShopDialogsContentTest, ABoughtActiveAbilityGoesIntoAnActiveSlotOfTheSuperPowerDialog) {
    using content::scenes::SuperKickItemID;
    LoadGame();
    PlayerInfoManager::SetMoney(5000);
    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ShopManager* shop = ShopManager::Instance();
    ASSERT_TRUE(ShopManager::IsOpen());
    Tap(shopPanel + "/Categories/" + content::scenes::AbilitiesCategory);
    Tap(shopPanel + "/Elements/" + content::scenes::AbilitiesCategory +
        "/Viewport/Content/SuperKick");
    ASSERT_NE(shop->SelectedItem(), nullptr);
    ASSERT_EQ(shop->SelectedItem()->GameItem->ID, SuperKickItemID);
    const std::string slots = shopPanel + "/InfoPanels/AbilityInfo/Slots";
    // Tried before the purchase on purpose: the same touch has to do nothing now and open the
    // dialog once the ability is owned.
    Tap(slots);
    EXPECT_EQ(shop->CurrentDialogPanel(), nullptr) << "not bought: no slot to put it in";

    Tap(shopPanel + "/BuyPanel/BuyButton");
    ASSERT_TRUE(shop->BoughtAlredy(SuperKickItemID));
    Tap(slots);
    const std::string powers =
        shopPanel + "/DialogPlaceholder/" + content::scenes::SuperPowerDialogObject;
    GameObject* dialog = GameObject::Find(powers);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeInHierarchy());
    // Slots 0 to 2 are the active ones; the six after them, five passive and one unique, must
    // refuse this ability.
    for (int slot = 0; slot < 9; ++slot) {
        const DialogSlotHelper* helper = Slot(powers, slot);
        ASSERT_NE(helper, nullptr) << slot;
        EXPECT_EQ(helper->Button->interactable(), slot < 3) << slot;
    }

    Tap(powers + "/Slot0");
    EXPECT_FALSE(dialog->activeInHierarchy());
    const GameItem* kick = shop->GetItem(SuperKickItemID);
    // The position in the container is the slot's number, and the entry is the ID of the ability
    // in it.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers.Conteiner.at(0), kick->ID);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The dialogs sit where the shop opens them: the weapon dialog with a button per weapon slot,
// the super-power dialog with three active, five passive and one unique slot, and the gem
// dialog as the shop's gem panel.
TEST_F(ShopDialogsContentTest, TheShopsDialogsHaveTheirSlots) {
    LoadGame();
    const ShopManager* shop = ShopManager::Instance();
    const auto* holder = root->GetComponent<WeaponController>();
    ASSERT_NE(shop->Links.DialogPanelPlaceholder.get(), nullptr);
    // Searches below the shop's own placeholder link and not by a path from the root, so it also
    // proves that the link leads to the dialogs.
    const auto dialog = [&](const char* name) {
        engine::Transform* found = shop->Links.DialogPanelPlaceholder->Find(name);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    ASSERT_NE(dialog(content::scenes::WeaponDialogObject), nullptr);
    const auto* weapons =
        dialog(content::scenes::WeaponDialogObject)->GetComponent<WeaponDialogPanel>();
    ASSERT_NE(weapons, nullptr);
    // A weapon slot added to the body without a button in the dialog, or the reverse, shows up
    // here.
    EXPECT_EQ(weapons->DialogHelpers.size(), holder->WeaponSet.Slots.size());

    ASSERT_NE(dialog(content::scenes::SuperPowerDialogObject), nullptr);
    const auto* powers =
        dialog(content::scenes::SuperPowerDialogObject)->GetComponent<SuperPowerDialogPanel>();
    ASSERT_NE(powers, nullptr);
    // One counter for each kind, indexed by the enum's value, so AbilityType has to stay within 0
    // to 2.
    int kinds[3] = {0, 0, 0};
    for (const auto& helper : powers->DialogHelpers) {
        // The panel keeps its helpers as the general slot type; the kind of ability is known only
        // to the super-power one.
        const auto* slot = dynamic_cast<const DialogSuperpowerSlotHelper*>(helper.get());
        ASSERT_NE(slot, nullptr);
        ++kinds[static_cast<int>(slot->AbilityTypePanel)];
    }
    EXPECT_EQ(kinds[static_cast<int>(AbilityType::Active)], 3);
    EXPECT_EQ(kinds[static_cast<int>(AbilityType::Passive)], 5);
    EXPECT_EQ(kinds[static_cast<int>(AbilityType::Unique)], 1);
    ASSERT_NE(shop->BuyGemsPanel.get(), nullptr);
    EXPECT_EQ(shop->BuyGemsPanel->name(), content::scenes::BuyGemsDialogObject);
}

} // namespace
