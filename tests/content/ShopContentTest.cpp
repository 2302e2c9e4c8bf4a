/*
 * Runs the shop against the real game content: item identities and prices, the ammunition reserve,
 * equipping, the saved loadout and a purchase made by touch. The constructor only clears the
 * static saved state and registers the content; each test calls LoadGame itself, so it can first
 * write the save the scene is to start from. Checks then compare several views of the same fact,
 * such as the weapon set on the body, the loadout in the profile and the models under the
 * placeholders. Some tests call the managers directly, others tap through the user interface.
 */
#include "content/Content.h"
#include "content/scenes/Items.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/WeaponHud.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonParser.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StuffHelper.h"
#include "game/store/StuffManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponNameList.h"
#include "tests/support/SceneFixture.h"

#include <set>
#include <string>

namespace {

using engine::GameObject;

class ShopContentTest : public testing_support::SceneFixture {
protected:
    // The loadout is static like the preferences, so it needs its own clearing; otherwise weapons
    // and clothes from one test would be put on the body in the next.
    ShopContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
    }
    ~ShopContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // Anything a test wants in the save has to be stored before this call. A failed assertion here
    // leaves only this helper, not the calling test.
    void LoadGame() {
        world().LoadScene("Game");
        Step();
        items = ItemsManager::Instance();
        ASSERT_NE(items, nullptr);
    }

    // Looked up afresh on each call, because loading the scene again makes a new body. A pointer
    // kept from before a reload must not be used after it.
    WeaponController* Holder() const {
        return GameObject::Find(content::scenes::PlayerObject)->GetComponent<WeaponController>();
    }
    // The models worn under a body's placeholder.
    static int Worn(const engine::Transform* placeholder) {
        // A missing placeholder gives -1, which matches neither an expected 0 nor an expected 1,
        // so it cannot pass for an empty one.
        return placeholder != nullptr ? placeholder->childCount() : -1;
    }

    // Null until LoadGame fills it, and tied to the scene loaded there.
    ItemsManager* items = nullptr;
};

// A colliding ID would fall back to an object's instance ID and lose its saved state.
TEST_F(ShopContentTest, EveryItemKeepsItsOwnNonZeroIdAndEveryListedOneSitsUnderACategory) {
    LoadGame();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    std::vector<GameItem*> all =
        items->gameObject()->GetComponentsInChildren<GameItem>(/*includeInactive=*/true);
    std::set<int> ids;
    for (GameItem* item : all) {
        EXPECT_NE(item->ID, 0) << item->name();
        // The second part of the insert result is false when the value is already there: of the
        // IDs 7, 9, 7 the third is reported.
        EXPECT_TRUE(ids.insert(item->ID).second) << "taken twice: " << item->ID;
        // Looking the ID up must lead back to this very object, not merely to some item with that
        // number.
        EXPECT_EQ(items->GetItem(item->ID), item) << item->name();
        // Hidden ones (the exchange, the default clothes) stand outside the categories.
        if (!item->ShopVariables.isDivision && !item->ShopVariables.HideInShop) {
            const GameItem* header = item->transform()->parent()->GetComponent<GameItem>();
            ASSERT_NE(header, nullptr) << item->name();
            EXPECT_TRUE(header->ShopVariables.isDivision) << item->name();
        }
    }
    // The loop showed that each item in the hierarchy is in the map under its own ID; equal sizes
    // add that the map holds nothing else.
    EXPECT_EQ(items->Items.size(), all.size());
    // The loop above would pass with no items at all, so a few known ones are asked for by ID.
    for (const int id : {content::scenes::GlockItemID, content::scenes::Mm9ItemID,
                         content::scenes::MedicineItemID, content::scenes::WeaponSlotItemID}) {
        EXPECT_NE(items->GetItem(id), nullptr) << id;
    }
}

// What people tune reaches the items: every record names an item, every listed item has one;
// the stock and the shield are sold for money, the exchange for gems, hidden, without limit and
// equipped on giving.
TEST_F(ShopContentTest, TheItemDataNamesTheItemsAndPricesThemAsTheShopNeeds) {
    LoadGame();
    // This covers records without an item; the loop below covers the other direction, items
    // without a record.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "names no item"));
    const engine::TextAsset* asset = engine::Resources::LoadText(content::scenes::ItemDataAsset);
    ASSERT_NE(asset, nullptr);
    const engine::JsonValue records = engine::JsonParser::Parse(asset->text);
    for (const auto& [id, item] : items->Items) {
        const GameItem* listed = item.get();
        // Category headers and hidden items need no record, so they are passed over.
        if (listed->ShopVariables.isDivision || listed->ShopVariables.HideInShop) {
            continue;
        }
        // The records are keyed by the ID written as text, so item 701 is looked up as "701".
        EXPECT_NE(records.Find(std::to_string(id)), nullptr) << "no record for " << id;
        // Stock and medicine are recognised by type, the shield by its ID alone.
        if (listed->Type == ItemsTypes::PatronContainer || listed->Type == ItemsTypes::Medicine ||
            id == content::scenes::ShieldItemID) {
            EXPECT_FALSE(listed->ShopVariables.gemPrice) << id;
        }
    }
    EXPECT_EQ(items->GetItem(content::scenes::Mm9ItemID)->ShopVariables.PerStackAmount, 60);
    const ShopVariables& exchange = items->GetItem(content::scenes::ExchangeItemID)->ShopVariables;
    EXPECT_TRUE(exchange.gemPrice);
    EXPECT_TRUE(exchange.HideInShop);
    EXPECT_TRUE(exchange.InstantEquip);
    // Zero stands for no limit here, not for an item that cannot be owned.
    EXPECT_EQ(exchange.MaxAmount, 0);
    EXPECT_EQ(items->GetItem(content::scenes::GlockItemID)->ShopVariables.price, 135);
}

// Every registered ammunition type has its container placed under the stock, so that none is
// made with one stack in place of the bought reserve.
TEST_F(ShopContentTest, EveryAmmunitionTypeHasAPlacedContainerThatReadsTheBoughtReserve) {
    // The two arrays run in parallel: the key at a position owns the value at the same position,
    // so this save holds 150 rounds. The amount differs from the 60 of a single stack, which lets
    // the last check tell the bought reserve from a container made with one stack.
    BaseProfile::StoreArray<int>({content::scenes::Mm9ItemID}, "BoughtItemsKeys");
    BaseProfile::StoreArray<int>({150}, "BoughtItemsValues");
    LoadGame();
    GameObject* stockObject = GameObject::Find(content::scenes::AmmoManagerObject);
    ASSERT_NE(stockObject, nullptr);
    // Counted before a container is asked for, because one made on demand would add a child and
    // hide that it had not been placed.
    const int placed = stockObject->transform()->childCount();
    // Several items may share an ammunition type; the set counts such a type once.
    std::set<AmmoTypes> types;
    for (const auto& [id, item] : items->Items) {
        if (const auto* ammo = dynamic_cast<const GameItemAmmo*>(item.get())) {
            types.insert(ammo->AmmoType);
            JointAmmoContainer* container = AmmoManager::Instance()->GetContainer(ammo->AmmoType);
            ASSERT_NE(container, nullptr) << id;
            EXPECT_EQ(container->transform()->parent()->gameObject(), stockObject);
        }
    }
    EXPECT_EQ(static_cast<int>(types.size()), placed) << "one a type, none made";
    // The count is unchanged after all the lookups, so none of them created a container.
    EXPECT_EQ(stockObject->transform()->childCount(), placed);
    EXPECT_EQ(AmmoManager::Instance()->GetContainer(AmmoTypes::mm9)->AmmoCount(), 150);
}

// The player equips the pistol and a helmet as the shop's equip button does, takes the pistol
// from the weapon panel by touch, and after the game is loaded again both are on the new
// body: the saved loadout is put on at start. Equipped again, the pistol comes off.
TEST_F(ShopContentTest, AnEquippedPistolAndHelmetAreOnTheBodyAgainAfterARestart) {
    using content::scenes::GlockItemID;
    using content::scenes::HelmetItemID;
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    // The shop is closed here, so the pistol goes straight to a free slot; with the shop open the
    // same call brings up the slot dialog instead.
    shop->Equip(shop->GetItem(GlockItemID), false);
    shop->Equip(shop->GetItem(HelmetItemID), false);
    // The slot refers to the template's own Weapon component, so the pointers can be compared
    // directly.
    EXPECT_EQ(Holder()->WeaponSet.Slots[2].WeaponPrefab.get(),
              world().GetTemplate(content::scenes::GlockTemplate)->GetComponent<Weapon>())
        << "the first free pistol slot";
    // The icon opens the weapon panel, and only then can its slot be touched.
    Tap(content::scenes::WeaponIcon);
    Tap(std::string(content::scenes::WeaponPanel) + "/Slot2");
    ASSERT_NE(Holder()->currentWeapon.get(), nullptr);
    EXPECT_EQ(Holder()->currentWeapon->WeaponNameInList, WeaponNameList::Glock);

    // Loading the scene again plays the restart. Nothing is cleared in between, so the loadout
    // carries the equipment over to the new body.
    world().LoadScene("Game");
    Step();
    WeaponController* holder = Holder();
    // This time the live weapon is checked, not just the template reference: the slot must have
    // been filled with a real object on the new body.
    ASSERT_NE(holder->WeaponSet.Slots[2].WeaponInstance.get(), nullptr);
    EXPECT_EQ(holder->WeaponSet.Slots[2].WeaponInstance->WeaponNameInList, WeaponNameList::Glock);
    Tap(content::scenes::WeaponIcon);
    Tap(std::string(content::scenes::WeaponPanel) + "/Slot2");
    ASSERT_NE(holder->currentWeapon.get(), nullptr);
    EXPECT_EQ(holder->currentWeapon->WeaponNameInList, WeaponNameList::Glock);
    const PlayerManager* players = PlayerManager::Instance();
    EXPECT_EQ(Worn(players->DefaultStuffHelper->HatPlaceholder.get()), 1);
    // A second copy of the helmet under the glasses placeholder would count 1 here.
    EXPECT_EQ(Worn(players->DefaultStuffHelper->GlassPlaceholder.get()), 0)
        << "drawn once, at its first slot";
    EXPECT_EQ(Worn(players->DefaultRagdollStuffHelper->HatPlaceholder.get()), 1)
        << "the ragdoll wears it too";

    // The same call that put the pistol on takes it off, since it is already equipped.
    ShopManager::Instance()->Equip(ShopManager::Instance()->GetItem(GlockItemID), false);
    EXPECT_EQ(holder->WeaponSet.Slots[2].WeaponPrefab.get(), nullptr);
    // An emptied slot keeps its key with the value 0; at() would throw if the key had been
    // removed.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at("WeaponSlot2"), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// With the shop open a weapon goes to the slot dialog; the dialog's slot takes it, another
// slot moves it there, equip-only leaves it, and the same slot again takes it off.
TEST_F(ShopContentTest, AWeaponIsPlacedByTheSlotDialogMovedBetweenSlotsAndTakenOff) {
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    auto* glock = dynamic_cast<GameItemWeapon*>(shop->GetItem(content::scenes::GlockItemID));
    ASSERT_NE(glock, nullptr);
    WeaponController* holder = Holder();
    StuffManager* stuff = StuffManager::Instance();
    ASSERT_NE(stuff, nullptr);
    // The shop is opened by switching on the two objects above the categories, without going
    // through the pause menu. The assertion after it confirms that this is enough for the shop to
    // count as open.
    shop->Links.Categories->transform()->parent()->gameObject()->SetActive(true);
    shop->Links.Categories->transform()->parent()->parent()->gameObject()->SetActive(true);
    ASSERT_TRUE(ShopManager::IsOpen());
    shop->Equip(glock, false);
    ASSERT_NE(shop->CurrentDialogPanel(), nullptr) << "the slot dialog asks";
    EXPECT_EQ(shop->CurrentDialogPanel()->name(), "WeaponDialog");
    // Asking changes nothing yet: the slot stays empty until the dialog is answered.
    EXPECT_TRUE(holder->WeaponSet.SlotIsEmpty(2));

    // This call stands for the player's choice in the dialog. The last argument is the equip-only
    // flag; with false, choosing the slot that already holds the weapon removes it.
    stuff->EquipWeapon(glock, 2, false);
    EXPECT_FALSE(holder->WeaponSet.SlotIsEmpty(2));
    // One pistol sits in one slot at a time, so filling slot 3 has to empty slot 2.
    stuff->EquipWeapon(glock, 3, false);
    EXPECT_TRUE(holder->WeaponSet.SlotIsEmpty(2)) << "moved";
    EXPECT_FALSE(holder->WeaponSet.SlotIsEmpty(3));
    stuff->EquipWeapon(glock, 3, true);
    EXPECT_FALSE(holder->WeaponSet.SlotIsEmpty(3)) << "equip-only leaves it on";
    const auto& weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    EXPECT_EQ(weapons.at("WeaponSlot3"), content::scenes::GlockItemID);
    // The old slot is zeroed in the loadout as well; if it kept the ID, the pistol would be
    // recorded in two slots.
    EXPECT_EQ(weapons.at("WeaponSlot2"), 0);
    stuff->EquipWeapon(glock, 3, false);
    EXPECT_TRUE(holder->WeaponSet.SlotIsEmpty(3)) << "the same slot again: off";
}

// A stored loadout that does not read starts a new one with a clear error; the game runs, and
// the rest of the saved progress is kept.
TEST_F(ShopContentTest, AMalformedSavedLoadoutStartsAFreshOneAndKeepsTheRestOfTheSave) {
    // The text breaks off inside an array, so it cannot be parsed. It is written directly under
    // the profile's own key and before the load, so that the scene's start meets it.
    engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey("Loadout"), "{\"Weapons\": [1,");
    BaseProfile::StoreArray<int>({content::scenes::Mm9ItemID}, "BoughtItemsKeys");
    BaseProfile::StoreArray<int>({60}, "BoughtItemsValues");
    LoadGame();
    // The parse failure must be reported, so this test expects an error where others demand none.
    EXPECT_GE(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "Cant find saved loadout. Creating new one."));
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout().Weapons.empty());
    // A fresh loadout is not blank throughout: it has no weapon entries, but its skin list already
    // has its 23 entries.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.size(), 23u);
    // The bought items are stored under keys of their own, so the broken loadout does not touch
    // them.
    EXPECT_EQ(ShopManager::Instance()->GetBIValue(content::scenes::Mm9ItemID, false), 60);
    RunFor(1.0f);
    EXPECT_NE(GameObject::Find(content::scenes::PlayerObject), nullptr);
}

// A player pauses, opens the shop from the pause menu, turns to the accessories, buys the
// helmet with money and wears it; leaving the shop goes back to the pause menu.
TEST_F(ShopContentTest, APlayerBuysTheHelmetInThePauseMenusShopAndWearsIt) {
    using content::scenes::HelmetItemID;
    LoadGame();
    PlayerInfoManager::SetMoney(1000);
    const std::string shopPanel = content::scenes::ShopPanelObject;
    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ShopManager* shop = ShopManager::Instance();
    ASSERT_TRUE(ShopManager::IsOpen());
    // Opening the shop selects an entry by itself, before anything in it is touched.
    ASSERT_NE(shop->SelectedItem(), nullptr) << "the first category's first entry";
    EXPECT_EQ(shop->SelectedItem()->GameItem->Type, ItemsTypes::Weapon);

    // The tab and the list of elements bear the category's name, so one constant serves both
    // paths.
    Tap(shopPanel + "/Categories/" + content::scenes::AccessoriesCategory);
    Tap(shopPanel + "/Elements/" + content::scenes::AccessoriesCategory +
        "/Viewport/Content/Helmet");
    GameItem* helmet = shop->GetItem(HelmetItemID);
    ASSERT_NE(shop->SelectedItem(), nullptr);
    ASSERT_EQ(shop->SelectedItem()->GameItem.get(), helmet);
    // The sale is a percentage, and the cast drops the fraction of the discount: 15 percent of 99
    // is 14.85, cut to 14, which leaves a price of 85.
    const int price =
        helmet->ShopVariables.price - static_cast<int>(SalesManager::GetSale(HelmetItemID) *
                                                       helmet->ShopVariables.price / 100.0f);
    EXPECT_EQ(shop->Links.Price->text(), std::to_string(price));
    EXPECT_TRUE(shop->Links.BuyButton->activeInHierarchy());

    Tap(shopPanel + "/BuyPanel/BuyButton");
    // The charge may be one higher than the price shown, because the two are rounded differently.
    // With a price of 85 the balance must be 915 or 914.
    EXPECT_LE(PlayerInfoManager::Money(), 1000 - price);
    EXPECT_GE(PlayerInfoManager::Money(), 1000 - price - 1) << "rounded at the till";
    EXPECT_EQ(shop->GetBIValue(HelmetItemID, false), 1);
    // No equip button was touched: the purchase itself put the helmet on.
    EXPECT_TRUE(StuffManager::Instance()->AlredyEquiped(helmet));
    const auto* players = PlayerManager::Instance();
    EXPECT_EQ(Worn(players->DefaultStuffHelper->HatPlaceholder.get()), 1);
    EXPECT_FALSE(shop->Links.BuyPanel->activeSelf()) << "sold once";
    EXPECT_TRUE(shop->Links.EquipButton->activeSelf());
    // The equip button stays after the purchase, and its picture shows that the next press would
    // take the helmet off.
    EXPECT_EQ(shop->Links.EquipButton->GetComponent<engine::ui::Image>()->sprite(),
              shop->ShopIcons.Unequip);

    Tap(shopPanel + "/ExitShopButton");
    EXPECT_FALSE(ShopManager::IsOpen());
    EXPECT_TRUE(GameObject::Find("UI/Canvas/Game/PausePanel/PauseMenu") != nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Bonuses and packs pay out only by their equip on giving.
TEST_F(ShopContentTest, EveryBonusAndPackEquipsWhenGiven) {
    LoadGame();
    for (const auto& [id, item] : items->Items) {
        // Headers are skipped because they only group items. The weapon slot item is excepted by
        // its ID: it is an unlock that the slot dialog looks for among the bought items.
        if ((item->Type == ItemsTypes::Bonus || item->Type == ItemsTypes::Pack) &&
            !item->ShopVariables.isDivision && id != content::scenes::WeaponSlotItemID) {
            EXPECT_TRUE(item->ShopVariables.InstantEquip) << id;
        }
    }
}

} // namespace
