/*
 * Runs the shop on a full scene of categories, entries and items, with RecordingHooks taking the
 * place of the game above it. The fixture builds the scene in its constructor; a test calls Start
 * for the shop's first frame, picks an entry with Select, then buys, equips or exchanges. Results
 * are read from sprites, texts, the bought counts and the strings in player.calls. The World
 * struct is the shared state: the hooks write to it and tests set balances and conditions in it.
 * Purchases are counted in two tables, one for money prices and one for gem prices.
 */
#include "game/shop/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopInfoPanelManager.h"
#include "game/shop/ShopInfoPanelWeapons.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// What the shop asked above it, and the player it sees.
struct World {
    int money = 0;
    int gems = 0;
    int level = 1;
    int vip = 0;
    bool massacre = false;
    bool underRoof = false;
    std::set<int> equipped;
    std::set<int> changers;
    // One list for the different hooks, so a test can compare the order of payment, events and
    // equipping.
    std::vector<std::string> calls;
    ItemHooks::WeaponInfo weapon;
};

// Holds a reference to the fixture's World instead of its own data, so a test can change a balance
// after the hooks are installed and the shop sees it at its next question.
class RecordingHooks : public ItemHooks {
public:
    explicit RecordingHooks(World& world) : w(world) {}

    int Money() const override { return w.money; }
    int MaxMoney() const override { return 1000000; }
    int Gems() const override { return w.gems; }
    int PlayerLevel() const override { return w.level; }
    int VipLevel() const override { return w.vip; }
    // Takes the price off without checking the balance, so refusing a purchase that is too dear is
    // left to the shop.
    void Pay(int price, bool inGems) const override {
        (inGems ? w.gems : w.money) -= price;
        w.calls.push_back(std::string(inGems ? "gems " : "money ") + std::to_string(price));
    }
    // Notes how many of the item are counted at the moment of the event. A count of 0 on a first
    // purchase shows that the hub was told before the item was given.
    void ShopPurchase(GameItem& item) const override {
        const ShopManager* shop = ShopManager::Instance();
        w.calls.push_back("GetShopEvent");
        w.calls.push_back("BuyItemEvent " + std::to_string(item.ID) + " count " +
                          std::to_string(shop->GetBIValue(item.ID, item.ShopVariables.gemPrice)));
    }
    void Equip(GameItem* item, bool equipOnly) const override {
        w.calls.push_back("equip " + std::to_string(item->ID));
        // The money bonus pays out on equipping, as the real one does.
        if (const auto* bonus = dynamic_cast<const GameItemBonus*>(item);
            bonus != nullptr && bonus->BonusType == BonusTypes::Money) {
            // Returns before the equipped set is touched, so a money bonus never counts as
            // equipped and pays again on the next equip.
            w.money += bonus->BonusValue;
            return;
        }
        // Works as a switch: equipping an item that is on takes it off, unless equipOnly asks for
        // it to stay on.
        if (w.equipped.count(item->ID) != 0 && !equipOnly) {
            w.equipped.erase(item->ID);
        } else {
            w.equipped.insert(item->ID);
        }
    }
    bool AlredyEquiped(const GameItem& item) const override {
        return w.equipped.count(item.ID) != 0;
    }
    bool IsPlayerChanger(const GameItem& item) const override {
        return w.changers.count(item.ID) != 0;
    }
    bool MassacreTaskActive() const override { return w.massacre; }
    bool UnderRoof() const override { return w.underRoof; }
    // Hands back the same details whichever weapon is asked about; tests set them in player.weapon
    // before selecting.
    bool WeaponDetails(const GameItemWeapon&, WeaponInfo& info) const override {
        info = w.weapon;
        return true;
    }
    void ShowItem(GameItem& item, bool withoutItem) const override {
        w.calls.push_back("show " + std::to_string(item.ID) + (withoutItem ? " without" : ""));
    }

private:
    World& w;
};

// An item that counts the shop's OnBuy.
class CountedItem : public GameItem {
public:
    // Lets a test see that the item was told of its purchase exactly once, apart from the shop's
    // own count.
    void OnBuy() override { ++bought; }
    int bought = 0;
};

// These IDs key the entries map and the bought tables and appear in the recorded strings, so they
// have to differ from one another.
constexpr int PistolID = 101;
constexpr int RifleID = 102;
constexpr int RoundsID = 201;
constexpr int GemRoundsID = 202;
constexpr int HatID = 701;
constexpr int GiftID = 702;
constexpr int LockedID = 703;
constexpr int ChangerID = 801;
constexpr int MoneyPackID = 901;
constexpr int Vip2ID = 903;
constexpr int ExchangeID = 990;

class ShopManagerTest : public testing_support::SceneFixture {
protected:
    ShopManagerTest() {
        engine::PlayerPrefs::Reset();
        // The hooks keep a reference to player, which is a member and therefore already built when
        // this body runs.
        ItemHooks::Install(std::make_unique<RecordingHooks>(player));
        // Stores today's sales as empty, so no random discount changes the prices the tests
        // expect.
        StoreSales({});
        registry = Create("ItemsManager");
        registry->AddComponent<ItemsManager>();
        GameObject* ui = Create("Shop");
        categories = Create("Categories");
        categories->transform()->SetParent(ui->transform(), false);
        GameObject* weapons = Category("Weapons", ItemsTypes::Weapon);
        // With 10 % off, 135 gives 121.5 and 125 gives 112.5: both land on a half, where
        // truncating and the two directions of rounding can be told apart.
        pistol = Item<GameItemWeapon>(weapons, "Pistol", PistolID, ItemsTypes::Weapon, 135);
        rifle = Item<GameItemWeapon>(weapons, "Rifle", RifleID, ItemsTypes::Weapon, 125);
        GameObject* ammo = Category("Ammo", ItemsTypes::PatronContainer);
        rounds = Item<GameItemAmmo>(ammo, "Rounds", RoundsID, ItemsTypes::PatronContainer, 50);
        // The two stacks differ in calibre, so the weapon panel's search has one right answer: the
        // 9 mm rounds.
        rounds->AmmoType = AmmoTypes::mm9;
        rounds->ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();
        gemRounds =
            Item<GameItemAmmo>(ammo, "GemRounds", GemRoundsID, ItemsTypes::PatronContainer, 5);
        gemRounds->AmmoType = AmmoTypes::mm762;
        gemRounds->ShopVariables.gemPrice = true;
        // Five per purchase with a limit of ten: after one stack the next would reach the limit,
        // so a single purchase closes the item.
        for (GameItemAmmo* stack : {rounds, gemRounds}) {
            stack->ShopVariables.MaxAmount = 10;
            stack->ShopVariables.PerStackAmount = 5;
        }
        GameObject* skins = Category("Skins", ItemsTypes::Accessory);
        hat = Item<GameItemAccessory>(skins, "Hat", HatID, ItemsTypes::Accessory, 30);
        gift = Item<CountedItem>(skins, "Gift", GiftID, ItemsTypes::Accessory, 0);
        locked = Item<CountedItem>(skins, "Locked", LockedID, ItemsTypes::Accessory, 40);
        // The player starts at VIP 0, so this item is blocked; the level matches the value of the
        // second VIP bonus below.
        locked->ShopVariables.VipLvl = 2;
        GameObject* powerUps = Category("PowerUps", ItemsTypes::PowerUp);
        changer = Item<CountedItem>(powerUps, "Changer", ChangerID, ItemsTypes::PowerUp, 60);
        // Bought once: only then is its equip button offered.
        changer->ShopVariables.MaxAmount = 1;
        // Only items in this set are refused an equip button under a roof or during the massacre
        // task.
        player.changers.insert(ChangerID);
        GameObject* bonuses = Category("Bonuses", ItemsTypes::Bonus);
        moneyPack = Item<GameItemBonus>(bonuses, "MoneyPack", MoneyPackID, ItemsTypes::Bonus, 10);
        moneyPack->BonusType = BonusTypes::Money;
        moneyPack->BonusValue = 1000;
        moneyPack->ShopVariables.gemPrice = true;
        // A limit of 0 means no limit here: the item can be bought again although it counts as
        // bought.
        moneyPack->ShopVariables.MaxAmount = 0;
        // Makes giving the item equip it at once, and for a money bonus that equip is the payout.
        moneyPack->ShopVariables.InstantEquip = true;
        vip2 = Item<GameItemBonus>(bonuses, "Vip2", Vip2ID, ItemsTypes::Bonus, 20);
        vip2->BonusType = BonusTypes::VIP;
        vip2->BonusValue = 2;
        vip2->ShopVariables.gemPrice = true;
        vip2->ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();

        GameObject* hidden = Create("Exchange");
        // Hangs directly under the registry with no category header and no entry, so the exchange
        // item cannot be reached by selecting something in the shop.
        hidden->transform()->SetParent(registry->transform(), false);
        exchange = hidden->AddComponent<GameItemBonus>();
        exchange->ID = ExchangeID;
        exchange->Type = ItemsTypes::Bonus;
        exchange->BonusType = BonusTypes::Money;
        exchange->ShopVariables.HideInShop = true;
        exchange->ShopVariables.gemPrice = true;
        exchange->ShopVariables.InstantEquip = true;
        // No BonusValue is set: the amount depends on what the player lacks, so it is not known
        // before the exchange.
        exchange->ShopVariables.MaxAmount = 0;

        shop = Create("ShopManager")->AddComponent<ShopManager>();
        shop->Links.Categories = categories;
        shop->ExchangeItem = exchange;
        shop->ShopIcons.ShopCategoryOn = std::make_shared<engine::Sprite>();
        shop->ShopIcons.ShopCategoryOff = std::make_shared<engine::Sprite>();
        shop->ShopIcons.ShopItemOn = std::make_shared<engine::Sprite>();
        shop->ShopIcons.ShopItemOff = std::make_shared<engine::Sprite>();
        shop->ShopIcons.Equip = std::make_shared<engine::Sprite>();
        shop->ShopIcons.Unequip = std::make_shared<engine::Sprite>();
        shop->ShopIcons.ShopCategoryIconOn = engine::Color::green;
        shop->ShopIcons.ShopCategoryIconOff = engine::Color::gray;
        shop->Links.Price = Create("Price")->AddComponent<engine::ui::Text>();
        shop->Links.BuyPanel = Create("BuyPanel");
        shop->Links.BuyButton = Create("BuyButton");
        shop->Links.OpenExchangePanelButton = Create("ExchangeButton");
        shop->Links.EquipButton = Create("EquipButton");
        shop->Links.EquipButton->AddComponent<engine::ui::Image>();
        shop->Links.ExchangePanel = Create("ExchangePanel");
        // The panels start hidden, so finding one active later means that the shop opened it.
        shop->Links.ExchangePanel->SetActive(false);
        shop->NeedMoneyText = Create("NeedMoney")->AddComponent<engine::ui::Text>();
        shop->MoneyText = Create("Money")->AddComponent<engine::ui::Text>();
        shop->GemText = Create("Gems")->AddComponent<engine::ui::Text>();
        GameObject* gemsDialog = Create("BuyGemsDialog");
        shop->BuyGemsPanel = gemsDialog->AddComponent<ShopDialogPanel>();
        gemsDialog->SetActive(false);
    }
    ~ShopManagerTest() override {
        // The hooks refer to player, so they are removed while it still exists: this body runs
        // before the members are destroyed.
        ItemHooks::Install(nullptr);
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }

    // Today's sales as a restart finds them.
    void StoreSales(const std::map<int, int>& sales) {
        // The day has to be stored before Init runs. With today's stamp the manager keeps the
        // given sales; without it, it would replace them with a draw.
        BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                              SalesManager::SalesUpdateTimeName);
        BaseProfile::StoreValue(sales, SalesManager::CurrentSalesName);
        SalesManager* manager = Create("Sales")->AddComponent<SalesManager>();
        manager->Init();
    }

    GameObject* Category(const char* name, ItemsTypes type) {
        GameObject* header = Create(name);
        header->transform()->SetParent(registry->transform(), false);
        auto* item = header->AddComponent<GameItem>();
        // The header's ID is derived from the kind, so a test can find a category's content by
        // kind alone, as the lookup test does.
        item->ID = 10 + static_cast<int>(type);
        item->Type = type;
        item->ShopVariables.isDivision = true;
        GameObject* tab = Create(std::string(name) + "Tab");
        tab->transform()->SetParent(categories->transform(), false);
        auto* category = tab->AddComponent<ShopCategory>();
        category->GameItem = item;
        category->Back = tab->AddComponent<engine::ui::Image>();
        category->Icon = Create("Icon")->AddComponent<engine::ui::Image>();
        // Entries sit three levels down, under Container, Viewport and Content, and the shop is
        // expected to find them along that path.
        category->Container = Create("Container");
        GameObject* viewport = Create("Viewport");
        viewport->transform()->SetParent(category->Container->transform(), false);
        GameObject* content = Create("Content");
        content->transform()->SetParent(viewport->transform(), false);
        // Item looks here for the place to put its entry, so Category has to run before the items
        // of that category are made.
        contents[item->ID] = content;
        // Creation order gives the index used in the tests: weapons 0, ammunition 1, skins 2,
        // power-ups 3, bonuses 4.
        tabs.push_back(category);
        return header;
    }

    // Makes two objects: the item itself under its category header in the registry, and a ShopItem
    // entry under that category's content in the interface. The entry points at the item, and the
    // returned item can still be changed by the caller before Start.
    template <class T>
    T* Item(GameObject* header, const char* name, int id, ItemsTypes type, int price) {
        GameObject* object = Create(name);
        object->transform()->SetParent(header->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        item->Type = type;
        item->ShopVariables.Name = name;
        item->ShopVariables.price = price;
        GameObject* entryObject = Create(std::string(name) + "Entry");
        entryObject->transform()->SetParent(
            contents.at(header->GetComponent<GameItem>()->ID)->transform(), false);
        auto* entry = entryObject->AddComponent<ShopItem>();
        entry->GameItem = item;
        entry->Back = entryObject->AddComponent<engine::ui::Image>();
        entry->Icon = Create("Icon")->AddComponent<engine::ui::Image>();
        entry->Icon->SetSprite(item->ShopVariables.ItemIcon);
        entries[id] = entry;
        return item;
    }

    // The shop's start-up as the scene runs it.
    void Start() {
        // The first frame runs the shop's own start; the entries and tabs are set up only after it
        // reports that it is initialised.
        Step();
        ASSERT_TRUE(shop->Inited());
        for (auto& [id, entry] : entries) {
            entry->SetUP();
        }
        for (ShopCategory* tab : tabs) {
            tab->SetUP();
        }
    }
    // Goes through the entry, as a click in the list would, and throws if the ID has none.
    void Select(int id) { shop->SelectItem(entries.at(id)); }

    World player;
    GameObject* registry = nullptr;
    GameObject* categories = nullptr;
    std::map<int, GameObject*> contents;
    std::vector<ShopCategory*> tabs;
    std::map<int, ShopItem*> entries;
    ShopManager* shop = nullptr;
    GameItemWeapon* pistol = nullptr;
    GameItemWeapon* rifle = nullptr;
    GameItemAmmo* rounds = nullptr;
    GameItemAmmo* gemRounds = nullptr;
    GameItemAccessory* hat = nullptr;
    CountedItem* gift = nullptr;
    CountedItem* locked = nullptr;
    CountedItem* changer = nullptr;
    GameItemBonus* moneyPack = nullptr;
    GameItemBonus* vip2 = nullptr;
    GameItemBonus* exchange = nullptr;
};

// The label and the balance check truncate, the purchase rounds halves to even.
TEST_F(ShopManagerTest, ADiscountIsTruncatedOnTheLabelAndRoundedToEvenAtTheTill) {
    // Replaces the empty sales stored by the constructor; it must come before Start.
    StoreSales({{PistolID, 10}, {RifleID, 10}});
    Start();
    struct Case {
        int id;
        int label;
        int charged;
    };
    // Pistol: 135 - 10 % = 121.5, shown as 121 and charged as 122, the even neighbour. Rifle: 125
    // - 10 % = 112.5, shown and charged as 112, which is already even.
    for (const Case& c : {Case{PistolID, 121, 122}, Case{RifleID, 112, 112}}) {
        SCOPED_TRACE(c.id);
        // Exactly the amount on the label, the lowest balance that still offers the buy button.
        player.money = c.label;
        Select(c.id);
        EXPECT_EQ(shop->Links.Price->text(), std::to_string(c.label));
        EXPECT_TRUE(shop->EnoughMoneyToBuyItem(shop->GetItem(c.id)));
        EXPECT_TRUE(shop->Links.BuyButton->activeSelf());
        EXPECT_FALSE(shop->Links.OpenExchangePanelButton->activeSelf());
        // One below the label: the buy button gives way to the one that opens the exchange.
        player.money = c.label - 1;
        shop->UpdateInfo();
        EXPECT_FALSE(shop->Links.BuyButton->activeSelf());
        EXPECT_TRUE(shop->Links.OpenExchangePanelButton->activeSelf());
        // Plenty of money, so the difference afterwards is the price really charged and does not
        // depend on the balance check.
        player.money = 1000;
        player.calls.clear();
        shop->Buy();
        ASSERT_FALSE(player.calls.empty());
        EXPECT_EQ(player.calls.front(), "money " + std::to_string(c.charged));
        EXPECT_EQ(player.money, 1000 - c.charged);
    }
}

// The hub hears of the purchase before the item is counted; a gem price pays gems and counts
// in the gem table only.
TEST_F(ShopManagerTest, APurchaseTellsTheHubThenGivesAndAGemPriceCountsInTheGemTable) {
    Start();
    player.gems = 25;
    shop->Buy(moneyPack);
    const std::vector<std::string> expected{"gems 10", "GetShopEvent", "BuyItemEvent 901 count 0",
                                            "equip 901"};
    EXPECT_EQ(player.calls, expected) << "the money bonus pays out by its equip on giving";
    EXPECT_EQ(player.gems, 15);
    // The balance was 0, so the 1000 is the bonus value, paid out by the equip that comes with
    // giving the item.
    EXPECT_EQ(player.money, 1000);
    EXPECT_EQ(shop->GetBIValue(MoneyPackID, true), 1);
    // The same ID asked for in the money table must give 0, since the two tables are kept apart.
    EXPECT_EQ(shop->GetBIValue(MoneyPackID, false), 0);
    EXPECT_TRUE(shop->BoughtAlredy(moneyPack));
    EXPECT_EQ((BaseProfile::ResolveArray<int>(ShopManager::GemsBoughtItemsKeysName)),
              (std::vector<int>{MoneyPackID}));
    // No value at all, rather than an empty array: a gem purchase does not write the money table's
    // key.
    EXPECT_FALSE(BaseProfile::ResolveArray<int>(ShopManager::BoughtItemsKeysName).has_value());
}

TEST_F(ShopManagerTest, AFreeItemIsGivenWhenSelectedAndOnlyOnceWhenItSellsOnce) {
    Start();
    // The gift costs 0, so selecting it is enough to own it; no Buy call is made.
    Select(GiftID);
    EXPECT_EQ(shop->GetBIValue(GiftID, false), 1);
    EXPECT_EQ(gift->bought, 1);
    // Selecting something else in between makes the second choice of the gift a new selection
    // rather than a repeated click.
    Select(HatID);
    Select(GiftID);
    // Even a direct Give is refused once the item is owned, so neither the count nor OnBuy goes
    // up.
    shop->Give(gift, false);
    EXPECT_EQ(shop->GetBIValue(GiftID, false), 1);
    EXPECT_EQ(gift->bought, 1);
}

// A stack stops strictly below its limit, in the table of its own currency; a count of 0 stays
// bought.
TEST_F(ShopManagerTest, AStackIsBuyableUntilTheNextStackWouldReachItsLimit) {
    Start();
    EXPECT_TRUE(shop->ItemAvailableForBuy(rounds));
    // Stores a count of 0, which is different from having no entry: the ID stays in the table, and
    // that is what BoughtAlredy looks at.
    shop->SetBIValue(RoundsID, 0);
    EXPECT_TRUE(shop->BoughtAlredy(rounds)) << "used up, still bought";
    EXPECT_TRUE(shop->ItemAvailableForBuy(rounds));
    shop->SetBIValue(RoundsID, 5);
    // 5 + 5 = 10, which is not strictly below the limit of 10.
    EXPECT_FALSE(shop->ItemAvailableForBuy(rounds));

    player.gems = 100;
    shop->Buy(gemRounds);
    // One purchase adds a whole stack of 5 rounds for a single payment of 5 gems.
    EXPECT_EQ(shop->GetBIValue(GemRoundsID, true), 5);
    EXPECT_EQ(shop->GetBIValue(GemRoundsID, false), 0);
    EXPECT_FALSE(shop->ItemAvailableForBuy(gemRounds));
    EXPECT_EQ(player.gems, 95);
}

// 250 short: 3 gems for 300 money, then the item itself; with too few gems the gem dialog.
TEST_F(ShopManagerTest, TheExchangeTradesWholeGemsForTheMissingMoneyThenBuys) {
    Start();
    pistol->ShopVariables.price = 300;
    player.money = 50;
    // One gem fewer than the exchange needs, so the request has to end in the dialog for buying
    // gems.
    player.gems = 2;
    Select(PistolID);
    shop->OpenExchangePanel();
    EXPECT_FALSE(shop->Links.ExchangePanel->activeSelf());
    EXPECT_TRUE(shop->BuyGemsPanel->gameObject()->activeSelf()) << "the gem dialog";
    EXPECT_EQ(shop->CurrentDialogPanel(), shop->BuyGemsPanel.get());
    shop->CloseGemsPanel();
    EXPECT_FALSE(shop->BuyGemsPanel->gameObject()->activeSelf());

    // Three gems are just enough, and the same request now opens the exchange panel.
    player.gems = 3;
    shop->OpenExchangePanel();
    EXPECT_TRUE(shop->Links.ExchangePanel->activeSelf());
    // 300 - 50 leaves 250 missing. At 100 money a gem that is 2.5, rounded up to 3 gems, which
    // bring 300.
    EXPECT_EQ(shop->ExchangeGems(), 3);
    EXPECT_EQ(shop->ExchangeMoney(), 300);
    EXPECT_EQ(shop->NeedMoneyText->text(), "要购买该物品，你还需更多 250 代币");
    EXPECT_EQ(shop->MoneyText->text(), "300");
    EXPECT_EQ(shop->GemText->text(), "3");
    shop->Exchange();
    EXPECT_EQ(player.gems, 0);
    // 50 + 300 from the exchange - 300 for the pistol leaves 50: the surplus of the rounding up
    // stays with the player.
    EXPECT_EQ(player.money, 50);
    EXPECT_TRUE(shop->BoughtAlredy(pistol));
    EXPECT_TRUE(shop->BoughtAlredy(exchange));
    // Its limit of 0 keeps it on sale after it has been counted as bought; otherwise a second
    // exchange would be refused.
    EXPECT_TRUE(shop->ItemAvailableForBuy(exchange)) << "the exchange sells every time";
}

TEST_F(ShopManagerTest, SwitchingCategoriesLeavesOneOnAndSelectsItsFirstEntry) {
    Start();
    shop->Enable();
    EXPECT_EQ(shop->CurrentCategory(), tabs[0]);
    // Two switches in a row, so one tab was left after being opened by Enable and another after
    // being opened by a switch.
    shop->ChangeCategory(tabs[1]);
    shop->ChangeCategory(tabs[2]);
    int on = 0;
    for (ShopCategory* tab : tabs) {
        const bool active = tab == tabs[2];
        // Counting the lit tabs catches a leftover one that the separate checks of the first two
        // would miss.
        on += tab->Back->sprite() == shop->ShopIcons.ShopCategoryOn ? 1 : 0;
        EXPECT_EQ(tab->Container->activeSelf(), active) << tab->name();
        if (tab == tabs[0] || tab == tabs[1]) {
            EXPECT_EQ(tab->Back->sprite(), shop->ShopIcons.ShopCategoryOff);
            EXPECT_EQ(tab->Icon->color(), shop->ShopIcons.ShopCategoryIconOff);
        }
    }
    EXPECT_EQ(on, 1);
    EXPECT_EQ(tabs[2]->Icon->color(), shop->ShopIcons.ShopCategoryIconOn);
    // The hat was created first among the skins, so it is the first entry of that content.
    EXPECT_EQ(shop->SelectedItem(), entries.at(HatID));
    EXPECT_EQ(entries.at(HatID)->Back->sprite(), shop->ShopIcons.ShopItemOn);
    // The rounds were selected when the second tab opened, so their background has to be switched
    // off again.
    EXPECT_EQ(entries.at(RoundsID)->Back->sprite(), shop->ShopIcons.ShopItemOff);
}

TEST_F(ShopManagerTest, ASelectedSkinClickedAgainIsShownOffAndThenOnAgain) {
    Start();
    // The clicks alternate: shown with the hat, without it, with it again.
    for (int i = 0; i < 3; ++i) {
        Select(HatID);
    }
    Select(PistolID);
    // A weapon clicked twice is shown the same way both times.
    Select(PistolID);
    const std::vector<std::string> expected{"show 701", "show 701 without", "show 701", "show 101",
                                            "show 101"};
    EXPECT_EQ(player.calls, expected) << "only a skin is shown without itself";
}

// Both tables survive a restart through their four arrays; the reset forgets the IDs only,
// and a damaged store with fewer counts than IDs pairs what it has.
TEST_F(ShopManagerTest, TheTablesRoundTripAndTheResetClearsOnlyTheStoredIds) {
    Start();
    player.gems = 100;
    shop->Buy(moneyPack);
    shop->SetBIValue(RoundsID, 35);
    shop->Give(hat, false);
    // A second manager starts with nothing in memory, so the counts it reports were read from the
    // stored arrays.
    ShopManager* restarted = Create("Restarted")->AddComponent<ShopManager>();
    restarted->LoadBI();
    EXPECT_EQ(restarted->GetBIValue(RoundsID, false), 35);
    EXPECT_EQ(restarted->GetBIValue(HatID, false), 1);
    EXPECT_EQ(restarted->GetBIValue(MoneyPackID, true), 1);
    EXPECT_EQ(restarted->GetBIValue(MoneyPackID, false), 0);

    ShopManager::ClearBI(true);
    EXPECT_FALSE(BaseProfile::ResolveArray<int>(ShopManager::BoughtItemsKeysName).has_value());
    // The counts stay behind without their IDs. That does no harm to a later load, because a count
    // means something only beside the ID at the same index.
    EXPECT_TRUE(BaseProfile::ResolveArray<int>(ShopManager::BoughtItemsValuesName).has_value());
    // The gem table keeps its IDs and counts, so gem purchases outlive this reset.
    EXPECT_EQ((BaseProfile::ResolveArray<int>(ShopManager::GemsBoughtItemsKeysName)),
              (std::vector<int>{MoneyPackID}));
    EXPECT_TRUE(BaseProfile::ResolveArray<int>(ShopManager::GemsBoughtItemsValuesName));

    BaseProfile::StoreArray<int>({HatID, RoundsID, GiftID}, ShopManager::BoughtItemsKeysName);
    // Paired by index: the hat gets 1 and the rounds 20, while the third ID has no count and is
    // left out instead of being read past the end.
    BaseProfile::StoreArray<int>({1, 20}, ShopManager::BoughtItemsValuesName);
    restarted->LoadBI();
    EXPECT_EQ(restarted->GetBIValue(RoundsID, false), 20);
    EXPECT_FALSE(restarted->BoughtAlredy(gift));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "have no stored count"));
}

TEST_F(ShopManagerTest, TheEquipButtonWaitsForTheRoofAndTheMassacreAndShowsTheEquippedState) {
    Start();
    // Both items are given first, because the equip button belongs to things already owned.
    shop->Give(changer, false);
    shop->Give(hat, false);
    struct Case {
        int id;
        bool underRoof;
        bool massacre;
        bool shown;
    };
    // The changer loses its button under a roof or during the task. The hat keeps it under both,
    // since it is not in the changers set.
    for (const Case& c : {Case{ChangerID, false, false, true}, Case{ChangerID, true, false, false},
                          Case{ChangerID, false, true, false}, Case{HatID, true, true, true}}) {
        SCOPED_TRACE(c.id);
        player.underRoof = c.underRoof;
        player.massacre = c.massacre;
        Select(c.id);
        EXPECT_EQ(shop->Links.EquipButton->activeSelf(), c.shown);
    }
    // The hat was selected last in the loop, so the two Equip calls below act on it.
    auto* image = shop->Links.EquipButton->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite(), shop->ShopIcons.Equip);
    // Equipping works as a switch, so the button shows the opposite action after each call.
    shop->Equip();
    EXPECT_EQ(image->sprite(), shop->ShopIcons.Unequip);
    shop->Equip();
    EXPECT_EQ(image->sprite(), shop->ShopIcons.Equip);
}

// A kind the shop has no category for, and a child of a category that is no entry, give none.
TEST_F(ShopManagerTest, LookUpsByKindSkipMissingCategoriesAndChildrenWithoutAnEntry) {
    GameObject* stray = Create("Stray");
    stray->transform()->SetParent(
        contents.at(10 + static_cast<int>(ItemsTypes::Bonus))->transform(), false);
    // Placed first, so the search meets this child before the real entries and must step over it
    // rather than stop.
    stray->transform()->SetSiblingIndex(0);
    Start();
    ShopCategory* category = nullptr;
    ShopItem* entry = nullptr;
    // The scene has no tab for vehicles, so the search finds nothing and the category stays null.
    EXPECT_EQ(shop->GetShopItemByType<GameItem>(ItemsTypes::Vehicle, {}, category, entry), nullptr);
    EXPECT_EQ(category, nullptr);
    // Kind alone would match the money pack, which comes first in the same category; the bonus
    // type and value pick out the VIP item of level 2.
    EXPECT_EQ(shop->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::VIP, 2},
                                                     category, entry),
              vip2);
    EXPECT_EQ(entry, entries.at(Vip2ID));
    EXPECT_EQ(category, tabs[4]);
    // Leads to the first money bonus in the list, with the category switched along the way.
    shop->JumpToMoneyCategory();
    EXPECT_EQ(shop->SelectedItem(), entries.at(MoneyPackID));
}

// Adds an info panel manager with two panels to the shop scene: one for weapons and a fallback
// used for kinds without a panel of their own.
class ShopPanelsTest : public ShopManagerTest {
protected:
    ShopPanelsTest() {
        GameObject* panels = Create("InfoPanels");
        manager = panels->AddComponent<ShopInfoPanelManager>();
        GameObject* fallback = Create("Default");
        fallback->transform()->SetParent(panels->transform(), false);
        manager->DefaultInfoPanelPrefab = fallback->AddComponent<ShopInfoPanel>();
        GameObject* weaponObject = Create("Weapons");
        weaponObject->transform()->SetParent(panels->transform(), false);
        weapons = weaponObject->AddComponent<ShopInfoPanelWeapons>();
        // The manager picks a panel by this kind, so the value has to match that of the selected
        // item.
        weapons->Type = ItemsTypes::Weapon;
        weapons->DamageSlider = Create("Damage")->AddComponent<engine::ui::Slider>();
        weapons->AttackSpeedSlider = Create("Speed")->AddComponent<engine::ui::Slider>();
        weapons->DefenceIgnorenceText = Create("Ignore")->AddComponent<engine::ui::Text>();
        weapons->DamageTypeText = Create("DamageType")->AddComponent<engine::ui::Text>();
        weapons->AmmoTypeContainer = Create("Ammo");
        weapons->AmmoTypeImage = Create("AmmoIcon")->AddComponent<engine::ui::Image>();
        weapons->AmmoTypeText = Create("AmmoText")->AddComponent<engine::ui::Text>();
        // The panels listed are scene objects, so a test can compare CurrentPanel with them
        // directly.
        manager->InfoPanelsPrefabs = {weapons};
        manager->BlockedItemPanel = Create("Blocked");
        manager->VIPImage = Create("VIP")->AddComponent<engine::ui::Image>();
        manager->LvlText = Create("Lvl")->AddComponent<engine::ui::Text>();
        // Linked before Start, so the manager is already in place when the shop runs its first
        // frame.
        shop->Links.InfoPanelManager = manager;
    }

    ShopInfoPanelManager* manager = nullptr;
    ShopInfoPanelWeapons* weapons = nullptr;
};

TEST_F(ShopPanelsTest, TheWeaponPanelScalesItsBarsAndFindsTheAmmunitionEntry) {
    Start();
    EXPECT_EQ(manager->CurrentPanel(), manager->DefaultInfoPanelPrefab.get());
    // Both limits are static and shared by the weapons: they set the top end of the bars.
    GameItemWeapon::maxDamage = 100.0f;
    GameItemWeapon::minAttackDelay = 0.25f;
    player.weapon.Damage = 150.0f;
    player.weapon.AttackDelay = 0.5f;
    player.weapon.DefenceIgnorence = 0.5f;
    player.weapon.DamageType = "Bullet";
    player.weapon.AmmoType = AmmoTypes::mm9;
    Select(PistolID);
    EXPECT_EQ(manager->CurrentPanel(), weapons);
    EXPECT_FALSE(manager->DefaultInfoPanelPrefab->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(weapons->DamageSlider->maxValue(), 100.0f);
    // The weapon's damage of 150 is above the maximum, so the bar stops at 100.
    EXPECT_FLOAT_EQ(weapons->DamageSlider->value(), 100.0f);
    EXPECT_FLOAT_EQ(weapons->AttackSpeedSlider->maxValue(), 4.0f);
    // Speed is the inverse of the delay: 1 / 0.5 = 2 on a bar that ends at 1 / 0.25 = 4. The
    // shortest delay therefore gives the longest bar.
    EXPECT_FLOAT_EQ(weapons->AttackSpeedSlider->value(), 2.0f);
    // The stored share of 0.5 is shown as a whole percentage.
    EXPECT_EQ(weapons->DefenceIgnorenceText->text(), "无视防御：50%");
    EXPECT_EQ(weapons->DamageTypeText->text(), "伤害类型：Bullet");
    EXPECT_TRUE(weapons->AmmoTypeContainer->activeSelf());
    // The icon comes from the ammunition item whose calibre equals the weapon's, found through the
    // shop's own categories.
    EXPECT_EQ(weapons->AmmoTypeImage->sprite(), rounds->ShopVariables.ItemIcon);
    weapons->JumpToAmmoBuying();
    EXPECT_EQ(shop->SelectedItem(), entries.at(RoundsID));
    // The jump changes category, and ammunition has no panel of its own, so the fallback takes
    // over.
    EXPECT_EQ(manager->CurrentPanel(), manager->DefaultInfoPanelPrefab.get());

    // A weapon without ammunition hides the whole container; otherwise the icon of the previous
    // weapon would remain visible.
    player.weapon.AmmoType = AmmoTypes::None;
    Select(RifleID);
    EXPECT_FALSE(weapons->AmmoTypeContainer->activeSelf());
}

TEST_F(ShopPanelsTest, AVipLockedItemShowsItsVipBonusIconAndJumpsToIt) {
    Start();
    player.level = 3;
    Select(LockedID);
    EXPECT_TRUE(manager->BlockedItemPanel->activeSelf());
    EXPECT_TRUE(manager->VIPImage->gameObject()->activeSelf());
    // The item needs VIP 2, so the icon is taken from the bonus whose value is 2.
    EXPECT_EQ(manager->VIPImage->sprite(), vip2->ShopVariables.ItemIcon);
    // A blocked item cannot be bought, so the price and buttons are hidden together with their
    // panel.
    EXPECT_FALSE(shop->Links.BuyPanel->activeSelf());
    manager->JumpToVIP();
    EXPECT_EQ(shop->SelectedItem(), entries.at(Vip2ID));

    Select(HatID);
    // Selecting an open item must undo the blocked state left by the one before.
    EXPECT_FALSE(manager->VIPImage->gameObject()->activeSelf());
    EXPECT_FALSE(manager->BlockedItemPanel->activeSelf());
    hat->ShopVariables.playerLvl = 5;
    // The hat is still selected, so a refresh is enough for the new level requirement to take
    // effect.
    shop->UpdateInfo();
    EXPECT_TRUE(manager->BlockedItemPanel->activeSelf()) << "level 3 of 5";
    // The text names the level required, not the player's own level of 3.
    EXPECT_EQ(manager->LvlText->text(), "5");
}

} // namespace
