/*
 * These tests drive the store's dialogs from the shop side: weapon slots, super power slots, the
 * skin overview and the gem offers. The fixture builds a small scene with the managers, a hidden
 * dialog per test and items hung under the ItemsManager object. A test then opens the dialog
 * through ShopManager and reads back which slot buttons can be pressed and which icons they show.
 * Clicks on those slots are followed into the yes/no panel, the ability table or the ads manager.
 * Preferences, loadout, hooks and the ability table are static, so the fixture resets them around
 * every test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/combat/CombatWeaponHooks.h"
#include "game/services/AndroidTool.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/store/BuyGemsDialogPanel.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/store/SkinDialogPanel.h"
#include "game/store/StoreItemHooks.h"
#include "game/store/StuffManager.h"
#include "game/store/SuperPowerDialogPanel.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/weapons/DialogWeaponSlotHelper.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponDialogPanel.h"
#include "game/weapons/WeaponHooks.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// An ability of a chosen kind whose switches do nothing.
class KindAbility : public GameItemAbility {
public:
    [[nodiscard]] AbilityType GetAbilityType() const override { return kind; }
    void Enable() override {}
    void Disable() override {}
    // Stays Passive unless a test changes it, so an ability created without setting this counts as
    // passive.
    AbilityType kind = AbilityType::Passive;
};

// Items have to be created before items->Init() runs, and a dialog has to be built before the shop
// is asked to open it. WeaponSet() calls Init itself, while the other tests that use items call it
// after their last item.
class ShopDialogsTest : public testing_support::SceneFixture {
protected:
    ShopDialogsTest() {
        // Preferences and loadout are cleared before any manager exists, so nothing stored earlier
        // can reach this scene.
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
        StoreItemHooks::Install();
        CombatWeaponHooks::Install();
        {
            engine::World::ConstructionScope scope(world());
            Create("Values")->AddComponent<PlayerInfoManager>();
            root = Create("ItemsManager");
            items = root->AddComponent<ItemsManager>();
            shop = Create("Shop")->AddComponent<ShopManager>();
            players = Create("Players")->AddComponent<PlayerManager>();
            stuff = Create("StuffManager")->AddComponent<StuffManager>();
            yesNo = Create("YesNo")->AddComponent<UniversalYesNoPanel>();
            yesNo->YesButton = Create("Yes")->AddComponent<engine::ui::Button>();
        }
        // A sprite of its own, because the tests compare sprites by pointer: the lock picture can
        // then never be mistaken for an item icon or an empty slot.
        shop->ShopIcons.LockedSlotSprite = std::make_shared<engine::Sprite>();
        GameObject* placeholder = Create("DialogPlaceholder");
        shop->Links.DialogPanelPlaceholder = placeholder->transform();
        // The placeholder is kept as the parent of every dialog, and the gem test also checks that
        // it is switched off when the dialog closes.
        dialogs = placeholder;
    }
    // Runs before the base fixture is destroyed, so the hooks and the static ability table let go
    // of this scene's objects while the scene still exists.
    ~ShopDialogsTest() override {
        ItemHooks::Install(nullptr);
        WeaponHooks::Install(nullptr);
        PlayerStoreProfile::ClearLoadout();
        PlayerAbilityManager::allAbility.clear();
        PlayerAbilityManager::loaded = false;
        PlayerAbilityManager::numberOfPanels = 0;
        engine::PlayerPrefs::Reset();
    }

    // Creates an item under the ItemsManager object. T must offer ID, Type and ShopVariables, and
    // the type is passed separately because the class alone does not set it here.
    template <class T> T* Item(int id, ItemsTypes type) {
        GameObject* object = Create("Item" + std::to_string(id));
        object->transform()->SetParent(root->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        item->Type = type;
        // Each item gets a separate sprite, so a pointer comparison tells exactly whose icon a
        // slot shows.
        item->ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();
        return item;
    }
    // Builds a panel of the given class with the given number of slots and registers it as a
    // dialog prefab. The types are the item kinds it is offered for; the gem dialog passes none,
    // since it is opened through BuyGemsPanel and not for an item.
    template <class Panel, class Helper>
    Panel* Dialog(const char* name, int slots, std::vector<ItemsTypes> types) {
        GameObject* object = Create(name);
        object->transform()->SetParent(dialogs->transform(), false);
        auto* panel = object->AddComponent<Panel>();
        panel->DialogPanelTypes = std::move(types);
        for (int i = 0; i < slots; ++i) {
            GameObject* button = Create("Slot" + std::to_string(i));
            button->transform()->SetParent(object->transform(), false);
            button->AddComponent<engine::ui::Image>();
            // Image and Button are added before the helper. The helper's own Button member is not
            // assigned here, although Enabled() reads it.
            button->AddComponent<engine::ui::Button>();
            auto* helper = button->AddComponent<Helper>();
            helper->ItemIcon = Create("Icon")->AddComponent<engine::ui::Image>();
            helper->DialogPanel = panel;
            // The index equals the position in DialogHelpers, so a slot number in a test means the
            // same button for the helper and for the panel.
            helper->SlotIndex = i;
            panel->DialogHelpers.emplace_back(helper);
        }
        shop->Links.DialogPanelPrefabs.emplace_back(panel);
        // The dialog starts closed, so a test sees it active only after the shop has opened it.
        object->SetActive(false);
        return panel;
    }
    static bool Enabled(const ShopDialogPanel* panel, int slot) {
        return panel->DialogHelpers[static_cast<std::size_t>(slot)]->Button->interactable();
    }
    // Returns null both for a switched-off image and for one without a sprite, so a null result
    // means that the slot shows nothing.
    static std::shared_ptr<engine::Sprite> Icon(const ShopDialogPanel* panel, int slot) {
        const engine::ui::Image* icon =
            panel->DialogHelpers[static_cast<std::size_t>(slot)]->ItemIcon.get();
        return icon->enabled() ? icon->sprite() : nullptr;
    }

    // The player's weapon set as "Game" has it: fists, melee, additional, main, heavy and a
    // universal slot locked by an unlock item; a pistol in the additional slot.
    void WeaponSet() {
        auto* holder = Create("Player")->AddComponent<WeaponController>();
        // Slot numbers follow this list: 0 None, 1 Melee, 2 Additional, 3 Main, 4 Heavy, 5
        // Universal. The indexes 2 and 5 used below and in the tests depend on this order.
        for (WeaponSlotTypes type :
             {WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional,
              WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal}) {
            holder->WeaponSet.Slots.push_back({});
            holder->WeaponSet.Slots.back().WeaponSlotType = type;
        }
        players->WeaponController = holder;
        // Current and default controller are the same object, so both lead to the one weapon set
        // built here.
        players->DefaultWeaponController = holder;
        unlock = Item<GameItemBonus>(301, ItemsTypes::Bonus);
        unlock->BonusType = BonusTypes::WeaponSlot;
        unlock->ShopVariables.Name = "武器槽";
        unlock->ShopVariables.price = 200;
        // One is the most a player can own, which is what keeps Yes off when the unlock item is
        // offered a second time.
        unlock->ShopVariables.MaxAmount = 1;
        holder->WeaponSet.Slots[5].BuyToUnlock = unlock;
        auto* pistolWeapon = world().CreateTemplate("Pistol")->AddComponent<Weapon>();
        pistolWeapon->Type = WeaponTypes::Pistol;
        pistolWeapon->image = std::make_shared<engine::Sprite>();
        pistol = Item<GameItemWeapon>(111, ItemsTypes::Weapon);
        pistol->Weapon = pistolWeapon;
        // The slot holds the same Weapon the pistol item points to, so the slot's icon can be
        // compared with the item's weapon image.
        holder->WeaponSet.Slots[2].WeaponPrefab = pistolWeapon;
        // Comes last, after the unlock item and the pistol have been placed under the ItemsManager
        // object.
        items->Init();
    }

    GameObject* root = nullptr;
    GameObject* dialogs = nullptr;
    ItemsManager* items = nullptr;
    ShopManager* shop = nullptr;
    PlayerManager* players = nullptr;
    StuffManager* stuff = nullptr;
    UniversalYesNoPanel* yesNo = nullptr;
    // unlock and pistol stay null until a test calls WeaponSet().
    GameItemBonus* unlock = nullptr;
    GameItemWeapon* pistol = nullptr;
};

// A pistol goes into the additional slot or the universal one; the universal slot shows the
// lock until its unlock item is bought, the additional one the pistol it holds.
TEST_F(ShopDialogsTest, TheWeaponDialogOffersThePistolItsOwnAndTheUniversalSlot) {
    WeaponSet();
    auto* panel =
        Dialog<WeaponDialogPanel, DialogWeaponSlotHelper>("WeaponDialog", 6, {ItemsTypes::Weapon});
    shop->OpenDialogPanel(pistol);
    // The opened dialog must be the very panel built above, otherwise the checks below would read
    // the wrong slots. ASSERT stops the test here if it is not.
    ASSERT_EQ(shop->CurrentDialogPanel(), panel);
    for (int slot = 0; slot < 6; ++slot) {
        // The locked slot 5 can still be pressed, because the click on it is what starts the
        // purchase; BuyFirst tells it apart from slot 2.
        EXPECT_EQ(Enabled(panel, slot), slot == 2 || slot == 5) << slot;
        EXPECT_EQ(panel->DialogHelpers[static_cast<std::size_t>(slot)]->BuyFirst, slot == 5)
            << slot;
    }
    EXPECT_EQ(Icon(panel, 5), shop->ShopIcons.LockedSlotSprite);
    EXPECT_EQ(Icon(panel, 2), pistol->Weapon->image);
    EXPECT_EQ(Icon(panel, 3), nullptr) << "an empty slot shows nothing";

    // An item of another kind, and a slot of another kind: nothing goes.
    panel->UpdatePanel(unlock);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_FALSE(Enabled(panel, slot)) << slot;
    }
    // A plain DialogSlotHelper instead of a DialogWeaponSlotHelper: the panel must refuse it even
    // for an item it would otherwise accept.
    auto* foreign = Create("Foreign")->AddComponent<DialogSlotHelper>();
    EXPECT_FALSE(panel->CheckAvailable(foreign, pistol));
}

// The locked slot asks for its unlock item with the full price in gems' words; Yes is off while
// the player cannot pay, and buying refreshes the open dialog, whose slot is then free.
TEST_F(ShopDialogsTest, ALockedWeaponSlotAsksToBuyItsUnlockItemAndOpensAfterThePurchase) {
    WeaponSet();
    auto* panel =
        Dialog<WeaponDialogPanel, DialogWeaponSlotHelper>("WeaponDialog", 6, {ItemsTypes::Weapon});
    yesNo->MessageText = Create("Message")->AddComponent<engine::ui::Text>();
    yesNo->HeaderText = Create("Header")->AddComponent<engine::ui::Text>();
    shop->OpenDialogPanel(pistol);
    PlayerInfoManager::SetMoney(100);

    // Clicking the locked slot opens the question instead of placing the pistol.
    panel->DialogHelpers[5]->OnClick();
    ASSERT_TRUE(yesNo->IsShown());
    EXPECT_EQ(yesNo->HeaderText->text(), "购买物品？");
    EXPECT_EQ(yesNo->MessageText->text(), "你真的想要用200钻石购买武器槽");
    EXPECT_FALSE(yesNo->YesButton->interactable()) << "100 money does not pay 200";
    // Declining must leave the unlock item unbought, so that the second half of the test starts
    // from a locked slot.
    yesNo->NoClick();
    EXPECT_FALSE(shop->BoughtAlredy(unlock));

    PlayerInfoManager::SetMoney(500);
    bool after = false;
    // Asks directly, without a click, to pass a callback. It captures a local by reference, which
    // works because Yes is clicked within this same test.
    WeaponDialogPanel::BuyWeaponSlot(unlock, [&after] { after = true; });
    EXPECT_TRUE(yesNo->YesButton->interactable());
    yesNo->YesClick();
    EXPECT_TRUE(shop->BoughtAlredy(unlock));
    // Starting from 500, the price of 200 leaves 300 at most.
    EXPECT_LE(PlayerInfoManager::Money(), 300) << "paid in money, whatever the words say";
    EXPECT_TRUE(after);
    EXPECT_FALSE(panel->DialogHelpers[5]->BuyFirst) << "the open dialog refreshed";
    EXPECT_EQ(Icon(panel, 5), nullptr) << "the slot holds nothing yet";
    EXPECT_TRUE(Enabled(panel, 5));

    // Bought once: offered again, Yes stays off.
    WeaponDialogPanel::BuyWeaponSlot(unlock, nullptr);
    // The 200 would still be covered if exactly that much was paid out of 500, so this looks at
    // the amount limit of one and not at the money.
    EXPECT_FALSE(yesNo->YesButton->interactable());
}

// An active ability takes only the active slots; a click puts it there and closes the dialog,
// which then shows its icon in that slot.
TEST_F(ShopDialogsTest, TheSuperPowerDialogTakesAnAbilityOnlyInSlotsOfItsKind) {
    auto* panel = Dialog<SuperPowerDialogPanel, DialogSuperpowerSlotHelper>("SuperPowerDialog", 9,
                                                                            {ItemsTypes::Ability});
    for (int slot = 0; slot < 9; ++slot) {
        // The helpers are stored by their base type, and the cast reaches the kind of the slot.
        // Slots 0 to 2 become active, 3 to 7 passive and 8 unique.
        auto* helper = dynamic_cast<DialogSuperpowerSlotHelper*>(panel->DialogHelpers[slot].get());
        helper->AbilityTypePanel = slot < 3   ? AbilityType::Active
                                   : slot < 8 ? AbilityType::Passive
                                              : AbilityType::Unique;
    }
    auto* kick = Item<KindAbility>(404, ItemsTypes::Ability);
    kick->kind = AbilityType::Active;
    auto* climb = Item<KindAbility>(407, ItemsTypes::Ability);
    items->Init();
    // The table is set up and then filled, after the items have been initialised.
    PlayerAbilityManager::InitFields();
    PlayerAbilityManager::LoadAbilities();

    shop->OpenDialogPanel(kick);
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(Enabled(panel, slot), slot < 3) << slot;
    }
    // The dialog's slot number is also the index in the ability table, so a click on helper 1 is
    // looked up as slot 1.
    panel->DialogHelpers[1]->OnClick();
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(1), kick);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "closed";

    shop->OpenDialogPanel(climb);
    // Slot 1 is not open to the passive climb, yet it still shows kick: icons follow what the
    // slots hold, not the item on offer.
    EXPECT_EQ(Icon(panel, 1), kick->ShopVariables.ItemIcon);
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(Enabled(panel, slot), slot >= 3 && slot < 8) << slot;
    }
}

// The skin overview greys every slot and shows what is worn in each.
TEST_F(ShopDialogsTest, TheSkinDialogGreysEverySlotAndShowsWhatIsWorn) {
    auto* panel =
        Dialog<SkinDialogPanel, DialogSkinSlotHelper>("SkinDialog", 2, {ItemsTypes::Accessory});
    dynamic_cast<DialogSkinSlotHelper*>(panel->DialogHelpers[0].get())->SlotType = SkinSlot::Hat;
    dynamic_cast<DialogSkinSlotHelper*>(panel->DialogHelpers[1].get())->SlotType = SkinSlot::Glass;
    auto* helmet = Item<GameItemAccessory>(701, ItemsTypes::Accessory);
    items->Init();
    // Written straight into the loadout, so the dialog is tested without going through
    // StuffManager's equipping.
    PlayerStoreProfile::CurrentLoadout().Skin["HatID"] = 701;

    shop->OpenDialogPanel(helmet);
    // The hat slot is grey although the opened item is the very hat worn there.
    EXPECT_FALSE(Enabled(panel, 0));
    EXPECT_FALSE(Enabled(panel, 1));
    EXPECT_EQ(Icon(panel, 0), helmet->ShopVariables.ItemIcon);
    EXPECT_EQ(Icon(panel, 1), nullptr);
}

// Every gem offer is enabled; the free one reads "免费!", shows the free-gems sprite and asks
// the rewarded help for free gems. The video pays 500 gems and closes the dialog.
TEST_F(ShopDialogsTest, TheGemDialogsFreeSlotAsksForFreeGemsAndTheVideoPays500) {
    auto* panel = Dialog<BuyGemsDialogPanel, DialogBuyGemsSlotHelper>("BuyGemsDialog", 2, {});
    shop->BuyGemsPanel = panel;
    auto* paid = dynamic_cast<DialogBuyGemsSlotHelper*>(panel->DialogHelpers[0].get());
    auto* free = dynamic_cast<DialogBuyGemsSlotHelper*>(panel->DialogHelpers[1].get());
    for (DialogBuyGemsSlotHelper* helper : {paid, free}) {
        helper->PriceText = Create("Price")->AddComponent<engine::ui::Text>();
        // Both offers start with the same price text, so the later checks show that only the free
        // one is rewritten.
        helper->PriceText->SetText("6元");
    }
    free->ForFree = true;
    panel->FreeGemsIcon = Create("FreeGemsIcon")->AddComponent<engine::ui::Image>();
    panel->FreeGemsIcon->SetSprite(std::make_shared<engine::Sprite>());
    auto* help = Create("Help")->AddComponent<HelpfullAdsManager>();

    shop->OpenGemsPanel();
    EXPECT_TRUE(Enabled(panel, 0));
    EXPECT_TRUE(Enabled(panel, 1));
    EXPECT_EQ(free->PriceText->text(), "免费!");
    EXPECT_EQ(paid->PriceText->text(), "6元");
    // The free slot takes over the sprite of the separate FreeGemsIcon image, while the paid slot
    // without an icon stays empty.
    EXPECT_EQ(Icon(panel, 1), panel->FreeGemsIcon->sprite());
    EXPECT_EQ(Icon(panel, 0), nullptr);

    paid->OnClick();
    // A paid offer must not count as a request for an ad; only the free one raises the counter to
    // 1.
    EXPECT_EQ(help->AskedCount, 0);
    free->OnClick();
    EXPECT_EQ(help->AskedCount, 1);
    EXPECT_EQ(help->LastAskedType, HelpfullAdsType::FreeGems);

    PlayerInfoManager::SetGems(20);
    AndroidTool::single().TestMode = true;
    free->VideoGems();
    // The reward is added to the 20 gems already held: 20 + 500 = 520.
    EXPECT_EQ(PlayerInfoManager::Gems(), 520);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(dialogs->activeSelf()) << "the backdrop goes with it";
}

} // namespace
