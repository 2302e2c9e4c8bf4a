/*
 * Runs the shop: it moves the selection, sells and equips items, and keeps the counts of bought
 * items in two tables, one for coin prices and one for gem prices. A selection goes from
 * ChangeCategory to SelectItem and on to UpdateInfo, which sets the buy panel, the equip button
 * and the information panel. A purchase goes through Buy, which pays, and Give, which counts,
 * equips, saves and refreshes. GetShopItem searches ShopStuff, so it finds nothing until Init has
 * filled that from the scene. Table loads the stored purchases if nothing has done so yet.
 */
#include "game/shop/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemSkin.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopDialogPanel.h"
#include "game/shop/ShopInfoPanelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

engine::Ptr<ShopManager> ShopManager::instance;

namespace {

void SetActive(const engine::Ptr<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The discount of the item in percent.
float Sale(const GameItem& item) {
    return SalesManager::GetSale(item.ID);
}

// The pair of stored arrays as a table; a damaged store with fewer counts than IDs pairs what
// it has.
void ReadTable(std::map<int, int>& table, const char* keysName, const char* valuesName) {
    table.clear();
    const auto keys = BaseProfile::ResolveArray<int>(keysName);
    if (!keys) {
        return;
    }
    const auto values = BaseProfile::ResolveArray<int>(valuesName);
    const std::size_t counted = values ? values->size() : 0;
    if (counted < keys->size()) {
        engine::Log::Warning("ShopManager: " + std::to_string(keys->size() - counted) +
                             " bought items under " + keysName + " have no stored count");
    }
    // Position pairs an ID with its count: three IDs with two counts fill two entries and drop the
    // third ID. An ID stored twice keeps its last count.
    for (std::size_t i = 0; i < keys->size() && i < counted; ++i) {
        table[(*keys)[i]] = (*values)[i];
    }
}

void WriteTable(const std::map<int, int>& table, const char* keysName, const char* valuesName) {
    std::vector<int> keys;
    std::vector<int> values;
    keys.reserve(table.size());
    values.reserve(table.size());
    // One pass fills both arrays, so the same index in each belongs to the same item, as ReadTable
    // expects.
    for (const auto& [ID, count] : table) {
        keys.push_back(ID);
        values.push_back(count);
    }
    BaseProfile::StoreArray<int>(keys, keysName);
    BaseProfile::StoreArray<int>(values, valuesName);
}

} // namespace

ShopManager* ShopManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<ShopManager>();
    }
    return instance.get();
}

bool ShopManager::IsOpen() {
    // Reads the stored pointer instead of calling Instance, so asking never searches the scene.
    const ShopManager* shop = instance.get();
    return shop != nullptr && shop->Links.Categories && shop->Links.Categories->activeInHierarchy();
}

void ShopManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("Enable", &ShopManager::Enable);
    table.Add("Disable", &ShopManager::Disable);
    // Buy and Equip have overloads; the cast picks the one without parameters for the table.
    table.Add("Buy", static_cast<void (ShopManager::*)()>(&ShopManager::Buy));
    table.Add("Equip", static_cast<void (ShopManager::*)()>(&ShopManager::Equip));
    table.Add("OpenExchangePanel", &ShopManager::OpenExchangePanel);
    table.Add("Exchange", &ShopManager::Exchange);
    table.Add("CloseExchangePanel", &ShopManager::CloseExchangePanel);
    table.Add("OpenGemsPanel", &ShopManager::OpenGemsPanel);
    table.Add("CloseGemsPanel", &ShopManager::CloseGemsPanel);
    table.Add("CloseDialogPanel", &ShopManager::CloseDialogPanel);
    table.Add("OpenSelectedDialogPanel", &ShopManager::OpenSelectedDialogPanel);
    table.Add("JumpToMoneyCategory", &ShopManager::JumpToMoneyCategory);
}

void ShopManager::Awake() {
    instance = this;
}

void ShopManager::Start() {
    Init();
}

void ShopManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// The items are set up before the equipment, and the panels before the purchases, sales and daily
// bonuses, which are skipped when no panel manager is linked. In that case Table loads the
// purchases on first use. Once inited is set, further calls do nothing.
void ShopManager::Init() {
    if (inited) {
        return;
    }
    instance = this;
    LoadPreviewRoom();
    if (ItemsManager* items = ItemsManager::Instance()) {
        items->Init();
    }
    const ItemHooks& hooks = ItemHooks::Get();
    hooks.InitEquipment();
    if (ShopInfoPanelManager* panels = Links.InfoPanelManager.get()) {
        panels->Init();
        LoadBI();
        if (SalesManager* sales = SalesManager::Instance()) {
            sales->Init();
        }
        hooks.InitDailyBonuses();
    }
    inited = true;
    FillShopStuffDictionary();
}

void ShopManager::LoadPreviewRoom() {
    engine::World& world = engine::World::Current();
    // Without the room the shop sells without previews.
    if (world.BuildIndexOf(PreviewRoomScene) >= 0) {
        // Additive loading puts the room beside the running scene instead of replacing it.
        world.LoadSceneAsync(PreviewRoomScene, engine::LoadSceneMode::Additive);
    }
}

// Indexes the scene by item type. The entries are expected under the first child of the
// container's first child; if either is missing, the category is kept with an empty list.
// Categories whose items share a type go into the same list. Clearing first lets a repeated call
// rebuild the index without doubles.
void ShopManager::FillShopStuffDictionary() {
    ShopStuff.clear();
    if (!Links.Categories) {
        return;
    }
    engine::Transform* categories = Links.Categories->transform();
    for (int i = 0; i < categories->childCount(); ++i) {
        auto* category = categories->GetChild(i)->GetComponent<ShopCategory>();
        if (category == nullptr || !category->GameItem) {
            continue;
        }
        CategoryEntries entries{category, {}};
        engine::Transform* holder =
            category->Container ? category->Container->transform() : nullptr;
        holder = holder != nullptr && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        holder = holder != nullptr && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        for (int j = 0; holder != nullptr && j < holder->childCount(); ++j) {
            // A child without an entry stays in the list as none.
            entries.second.emplace_back(holder->GetChild(j)->GetComponent<ShopItem>());
        }
        ShopStuff[category->GameItem->Type].push_back(std::move(entries));
    }
}

void ShopManager::Enable() {
    ShopOpeningEvent();
    if (!Links.Categories) {
        return;
    }
    engine::Transform* categories = Links.Categories->transform();
    for (int i = 0; i < categories->childCount(); ++i) {
        if (auto* category = categories->GetChild(i)->GetComponent<ShopCategory>()) {
            ChangeCategory(category);
            return;
        }
    }
}

void ShopManager::Disable() {
    ShopCloseningEvent();
}

// Switches the old category off before the new one on, so choosing the active category again still
// ends with it lit. A null category only switches the old one off and leaves currentItem
// unchanged. Otherwise the first entry is selected, or null if there is none, so a caller wanting
// another entry must call SelectItem afterwards.
void ShopManager::ChangeCategory(ShopCategory* category) {
    if (ShopCategory* previous = activeCategory.get()) {
        SetActive(previous->Container, false);
        if (previous->Back) {
            previous->Back->SetSprite(ShopIcons.ShopCategoryOff);
        }
        if (previous->Icon) {
            previous->Icon->SetColor(ShopIcons.ShopCategoryIconOff);
        }
    }
    activeCategory = category;
    if (category == nullptr) {
        return;
    }
    SetActive(category->Container, true);
    if (category->Back) {
        category->Back->SetSprite(ShopIcons.ShopCategoryOn);
    }
    if (category->Icon) {
        category->Icon->SetColor(ShopIcons.ShopCategoryIconOn);
    }
    ShopItem* first = nullptr;
    if (category->Container) {
        for (ShopItem* entry : category->Container->GetComponentsInChildren<ShopItem>(true)) {
            first = entry;
            break;
        }
    }
    SelectItem(first);
}

// Unmarks the previous entry before marking the new one, so selecting the same entry twice leaves
// it marked. Items that IsPlayerChanger accepts take their sprites from their button's states, the
// others from ShopIcons; weapons also have their icon recoloured.
void ShopManager::SelectItem(ShopItem* item) {
    const ItemHooks& hooks = ItemHooks::Get();
    ShopItem* previous = currentItem.get();
    if (previous != nullptr && previous->Back) {
        const GameItem* old = previous->GameItem.get();
        const auto* button = previous->GetComponent<engine::ui::Button>();
        if (old != nullptr && hooks.IsPlayerChanger(*old) && button != nullptr) {
            previous->Back->SetSprite(button->spriteState.disabledSprite);
        } else {
            previous->Back->SetSprite(ShopIcons.ShopItemOff);
        }
        if (old != nullptr && old->Type == ItemsTypes::Weapon && previous->Icon) {
            previous->Icon->SetColor(ShopIcons.ShopCategoryIconOff);
        }
    }
    currentItem = item;
    GameItem* gameItem = item != nullptr ? item->GameItem.get() : nullptr;
    if (item != nullptr) {
        const auto* button = item->GetComponent<engine::ui::Button>();
        if (item->Back) {
            item->Back->SetSprite(gameItem != nullptr && hooks.IsPlayerChanger(*gameItem) &&
                                          button != nullptr
                                      ? button->spriteState.pressedSprite
                                      : ShopIcons.ShopItemOn);
        }
        if (gameItem != nullptr && gameItem->Type == ItemsTypes::Weapon && item->Icon) {
            item->Icon->SetColor(ShopIcons.ShopCategoryIconOn);
        }
        if (gameItem != nullptr) {
            gameItem->UpdateItem();
        }
    }
    // No entry, or an entry without an item, ends here; UpdateInfo then finds no item and leaves
    // the panels as they were.
    if (gameItem == nullptr) {
        selected = false;
        UpdateInfo();
        return;
    }
    // A skin toggles: the first selection calls ShowItem with false, a second on the same entry
    // with true, a third with false again. Other items get false each time.
    if (selected && item == previous && dynamic_cast<GameItemSkin*>(gameItem) != nullptr) {
        hooks.ShowItem(*gameItem, true);
        selected = false;
    } else {
        hooks.ShowItem(*gameItem, false);
        selected = true;
    }
    if (ShowDebug) {
        engine::Log::Info("item selected " + item->name());
    }
    // A free item is given on selection, without Buy. Give refreshes the panels itself, so
    // UpdateInfo is called only on the other path.
    if (gameItem->ShopVariables.price == 0 && ItemAvailableForBuy(gameItem)) {
        Give(gameItem, false);
    } else {
        UpdateInfo();
    }
}

GameItem* ShopManager::GetItem(int ID) const {
    const ItemsManager* items = ItemsManager::Instance();
    return items != nullptr ? items->GetItem(ID) : nullptr;
}

void ShopManager::EnsureLoaded() const {
    if (!loaded) {
        LoadBI();
    }
}

std::map<int, int>& ShopManager::Table(bool inGems) const {
    EnsureLoaded();
    return inGems ? BoughtItemsGems : BoughtItemsCoins;
}

// An item counts as bought when the table of its own currency holds its ID, even with a count of
// 0.
bool ShopManager::BoughtAlredy(const GameItem* item) const {
    return item != nullptr && Table(item->ShopVariables.gemPrice).count(item->ID) != 0;
}

bool ShopManager::BoughtAlredy(int ID) const {
    return BoughtAlredy(GetItem(ID));
}

bool ShopManager::IsBought(int ID) const {
    return Table(false).count(ID) != 0 || Table(true).count(ID) != 0;
}

int ShopManager::GetBIValue(int ID, bool inGems) const {
    const std::map<int, int>& table = Table(inGems);
    const auto found = table.find(ID);
    return found != table.end() ? found->second : 0;
}

void ShopManager::SetBIValue(int ID, int value) {
    Table(false)[ID] = value;
    SaveBI();
}

void ShopManager::DeleteFromBI(int ID, bool fromGems) {
    Table(fromGems).erase(ID);
    SaveBI();
}

void ShopManager::LoadBI() const {
    loaded = true;
    ReadTable(BoughtItemsCoins, BoughtItemsKeysName, BoughtItemsValuesName);
    ReadTable(BoughtItemsGems, GemsBoughtItemsKeysName, GemsBoughtItemsValuesName);
}

void ShopManager::SaveBI() const {
    // Without this, a save before the first read would overwrite the stored purchases with empty
    // tables.
    EnsureLoaded();
    // The IDs and their counts reach the disk together or not at all.
    const BaseProfile::SaveBatch batch;
    WriteTable(BoughtItemsCoins, BoughtItemsKeysName, BoughtItemsValuesName);
    WriteTable(BoughtItemsGems, GemsBoughtItemsKeysName, GemsBoughtItemsValuesName);
}

void ShopManager::ClearBI(bool coinsOnly) {
    // Removing the IDs is enough: ReadTable fills nothing without them, whatever counts remain
    // stored.
    BaseProfile::ClearArray<int>(BoughtItemsKeysName);
    if (!coinsOnly) {
        BaseProfile::ClearArray<int>(GemsBoughtItemsKeysName);
    }
    // A later save must not write the forgotten IDs back.
    if (ShopManager* shop = instance.get()) {
        shop->BoughtItemsCoins.clear();
        if (!coinsOnly) {
            shop->BoughtItemsGems.clear();
        }
        shop->loaded = true;
    }
}

// Records and hands over an item without charging for it; Buy pays beforehand. With a
// PerStackAmount of 10 the count goes to 10, then 20. An item with MaxAmount 1 that is already
// counted returns at once, with no equipping, OnBuy or save.
void ShopManager::Give(GameItem* item, bool onBuy) {
    if (item == nullptr) {
        return;
    }
    std::map<int, int>& table = Table(item->ShopVariables.gemPrice);
    const auto found = table.find(item->ID);
    if (found == table.end()) {
        table[item->ID] = item->ShopVariables.PerStackAmount;
    } else if (item->ShopVariables.MaxAmount == 1) {
        return;
    } else {
        found->second += item->ShopVariables.PerStackAmount;
    }
    // The count is already in the table, so BoughtAlredy is true while Equip and OnBuy run. Saving
    // follows both and picks up any change they make to the tables.
    if (item->ShopVariables.InstantEquip || ItemHooks::Get().CanEquipInstantly(*item, onBuy)) {
        Equip(item, true);
    }
    item->OnBuy();
    if (ShowDebug) {
        engine::Log::Info("Saving player info");
    }
    SaveBI();
    UpdateInfo();
}

// Price 50 at 25 percent off gives 37.5 and becomes 38; price 30 gives 22.5 and becomes 22. Float
// holds whole numbers exactly up to 16,777,216, so larger prices may shift.
int ShopManager::PurchasePrice(const GameItem& item) {
    const auto price = static_cast<float>(item.ShopVariables.price);
    const float discounted = price - Sale(item) / 100.0f * price;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(discounted));
}

// The fraction is dropped: 99 at 10 percent off gives 89.1 and shows as 89.
int ShopManager::ShownPrice(const GameItem& item) {
    const auto price = static_cast<float>(item.ShopVariables.price);
    return static_cast<int>(price - Sale(item) * price / 100.0f);
}

void ShopManager::Buy() {
    Buy(nullptr);
}

void ShopManager::Buy(GameItem* item) {
    if (item == nullptr && currentItem) {
        item = currentItem->GameItem.get();
    }
    if (item == nullptr) {
        return;
    }
    if (ShowDebug) {
        engine::Log::Info("try buy item " + item->name());
    }
    const ItemHooks& hooks = ItemHooks::Get();
    // Payment comes before Give, which saves the tables and refreshes the panels, so the refresh
    // reads the balance left after paying.
    hooks.Pay(PurchasePrice(*item), item->ShopVariables.gemPrice);
    hooks.ShopPurchase(*item);
    Give(item, true);
}

void ShopManager::Equip() {
    Equip(currentItem ? currentItem->GameItem.get() : nullptr, false);
}

// equipOnly goes straight to ItemHooks: Give passes true, the parameterless Equip false. The
// refresh comes last so that the equip button shows the new state.
void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (item == nullptr) {
        return;
    }
    const ItemHooks& hooks = ItemHooks::Get();
    hooks.Equip(item, equipOnly);
    hooks.ActivDummy();
    UpdateInfo();
}

// Works out how many gems cover the missing money and keeps the result in gems and money for
// Exchange. With a MoneyPerGem of 100 and 150 missing, 1.5 rounds up to 2 gems, which stand for
// 200. Gem-priced items, and players with too few gems, go to the gems panel instead.
void ShopManager::OpenExchangePanel() {
    const GameItem* item = currentItem ? currentItem->GameItem.get() : nullptr;
    if (item == nullptr) {
        return;
    }
    if (item->ShopVariables.gemPrice) {
        OpenGemsPanel();
        return;
    }
    const ItemHooks& hooks = ItemHooks::Get();
    const int missing = PurchasePrice(*item) - hooks.Money();
    gems = static_cast<int>(std::ceil(static_cast<float>(missing) / MoneyPerGem));
    money = gems * MoneyPerGem;
    if (hooks.Gems() < gems) {
        OpenGemsPanel();
        return;
    }
    if (NeedMoneyText) {
        NeedMoneyText->SetText("要购买该物品，你还需更多 " + std::to_string(missing) + " 代币");
    }
    if (MoneyText) {
        MoneyText->SetText(std::to_string(money));
    }
    if (GemText) {
        GemText->SetText(std::to_string(gems));
    }
    SetActive(Links.ExchangePanel, true);
}

void ShopManager::Exchange() {
    // The balance is read again, since it can have changed after the panel was opened.
    if (ItemHooks::Get().Gems() < gems) {
        OpenGemsPanel();
        return;
    }
    if (GameItemBonus* exchange = ExchangeItem.get()) {
        // The exchange runs as an ordinary purchase of ExchangeItem, with the amounts from
        // OpenExchangePanel written into it; the selected item is bought after it.
        exchange->ShopVariables.price = gems;
        exchange->BonusValue = money;
        Buy(exchange);
    }
    Buy();
}

void ShopManager::CloseExchangePanel() {
    SetActive(Links.ExchangePanel, false);
}

void ShopManager::ShowDialog(ShopDialogPanel* panel, GameItem* item) {
    if (panel == nullptr) {
        return;
    }
    if (Links.DialogPanelPlaceholder) {
        Links.DialogPanelPlaceholder->gameObject()->SetActive(true);
    }
    currDialogPanel = panel;
    panel->gameObject()->SetActive(true);
    UpdateDialogPanel(item);
}

// The first panel listing the item's type wins; without one nothing opens.
void ShopManager::OpenDialogPanel(GameItem* item) {
    if (item == nullptr) {
        return;
    }
    for (const auto& panel : Links.DialogPanelPrefabs) {
        if (panel && std::find(panel->DialogPanelTypes.begin(), panel->DialogPanelTypes.end(),
                               item->Type) != panel->DialogPanelTypes.end()) {
            ShowDialog(panel.get(), item);
            return;
        }
    }
}

// Only a bought item that can be equipped has its dialog opened; ItemAvailableForEquip also
// rejects null.
void ShopManager::OpenSelectedDialogPanel() {
    GameItem* item = currentItem ? currentItem->GameItem.get() : nullptr;
    if (ItemAvailableForEquip(item)) {
        OpenDialogPanel(item);
    }
}

void ShopManager::UpdateDialogPanel(GameItem* item) {
    if (currDialogPanel) {
        currDialogPanel->UpdatePanel(item);
    }
}

void ShopManager::CloseDialogPanel() {
    if (currDialogPanel) {
        currDialogPanel->gameObject()->SetActive(false);
    }
    // Left shown, the placeholder would sit over the shop.
    if (Links.DialogPanelPlaceholder) {
        Links.DialogPanelPlaceholder->gameObject()->SetActive(false);
    }
}

void ShopManager::OpenGemsPanel() {
    ShowDialog(BuyGemsPanel.get(), currentItem ? currentItem->GameItem.get() : nullptr);
}

void ShopManager::CloseGemsPanel() {
    // Refreshes the buy and exchange buttons, as the balance they depend on may have changed while
    // the dialog was open.
    UpdateInfo();
    CloseDialogPanel();
}

void ShopManager::JumpToMoneyCategory() {
    ShopCategory* category = nullptr;
    ShopItem* item = nullptr;
    if (GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::Money}, category, item) !=
        nullptr) {
        // ChangeCategory selects the category's first entry, so the money entry has to be selected
        // after it.
        ChangeCategory(category);
        SelectItem(item);
    }
}

// Both outputs are cleared first, so they are null when it returns false. The first match in
// ShopStuff wins; child slots without an entry are skipped.
bool ShopManager::GetShopItem(int ID, ShopItem*& item, ShopCategory*& category) const {
    item = nullptr;
    category = nullptr;
    for (const auto& [type, categories] : ShopStuff) {
        for (const auto& [shopCategory, entries] : categories) {
            for (const auto& entry : entries) {
                if (entry && entry->GameItem && entry->GameItem->ID == ID) {
                    item = entry.get();
                    category = shopCategory.get();
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<ShopCategory*> ShopManager::GetShopCategores() const {
    std::vector<ShopCategory*> all;
    for (const auto& [type, categories] : ShopStuff) {
        for (const auto& [category, entries] : categories) {
            all.push_back(category.get());
        }
    }
    return all;
}

GameItem* ShopManager::GetShopItemByType(ItemsTypes type,
                                         const GameItem::Parameters& parameters) const {
    ShopCategory* category = nullptr;
    ShopItem* item = nullptr;
    return GetShopItemByType<GameItem>(type, parameters, category, item);
}

// The level limits apply only to a first purchase. After that MaxAmount decides: 0 sets no limit,
// 1 allows no second purchase, and above that the next stack must stay below it. With stacks of 10
// and a limit of 50, 30 held still allows a purchase (40), while 40 held does not (50).
bool ShopManager::ItemAvailableForBuy(const GameItem* item) const {
    if (item == nullptr) {
        return false;
    }
    const ShopVariables& shop = item->ShopVariables;
    if (!BoughtAlredy(item)) {
        const ItemHooks& hooks = ItemHooks::Get();
        return shop.playerLvl <= hooks.PlayerLevel() && shop.VipLvl <= hooks.VipLevel() &&
               item->CanBeBought();
    }
    if (shop.MaxAmount == 0) {
        return item->CanBeBought();
    }
    if (shop.MaxAmount == 1) {
        return false;
    }
    // Strictly below: a stack never fills the limit exactly.
    return item->CanBeBought() &&
           GetBIValue(item->ID, shop.gemPrice) + shop.PerStackAmount < shop.MaxAmount;
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem* item) const {
    if (item == nullptr) {
        return false;
    }
    const auto price = static_cast<float>(item->ShopVariables.price);
    const int charged = static_cast<int>(price + Sale(*item) / -100.0f * price);
    const ItemHooks& hooks = ItemHooks::Get();
    // gemPrice picks the balance, and a balance equal to the price is enough.
    return charged <= (item->ShopVariables.gemPrice ? hooks.Gems() : hooks.Money());
}

// InstantEquip items are left out because Give equips them itself, and IsPlayerChanger items are
// refused while a massacre task is active.
bool ShopManager::ItemAvailableForEquip(const GameItem* item) const {
    if (item == nullptr) {
        return false;
    }
    const ItemHooks& hooks = ItemHooks::Get();
    if (hooks.IsPlayerChanger(*item) && hooks.MassacreTaskActive()) {
        return false;
    }
    return BoughtAlredy(item) && !item->ShopVariables.InstantEquip && item->CanBeEquiped();
}

bool ShopManager::CanBuyRobot() {
    return !ItemHooks::Get().UnderRoof();
}

// Brings the buy panel, equip button and information panel in line with the current item;
// SelectItem, Give, Equip and CloseGemsPanel rely on it. The equip button stays hidden while the
// item can still be bought, so a stackable item offers it only once its limit stops further
// purchases. Power-ups also need CanBuyRobot.
void ShopManager::UpdateInfo() {
    GameItem* item = currentItem ? currentItem->GameItem.get() : nullptr;
    if (item == nullptr) {
        return;
    }
    const bool available = ItemAvailableForBuy(item);
    ManageBuyPanel(available, EnoughMoneyToBuyItem(item));
    const bool equipable = ItemAvailableForEquip(item);
    const bool interactable = item->Type == ItemsTypes::PowerUp
                                  ? CanBuyRobot() && !available && equipable
                                  : equipable && !available;
    ManageEquipButton(interactable, ItemHooks::Get().AlredyEquiped(*item));
    if (ShopInfoPanelManager* panels = Links.InfoPanelManager.get()) {
        // Ownership is passed as availability, so a bought item shows no lock even if its levels
        // are not met.
        panels->ShowItemInfo(item, BoughtAlredy(item));
    }
}

void ShopManager::ManageBuyPanel(bool available, bool enough) {
    const GameItem* item = currentItem ? currentItem->GameItem.get() : nullptr;
    SetActive(Links.BuyPanel, available);
    // The two buttons exclude each other: buying when the balance suffices, exchanging when it
    // does not.
    SetActive(Links.BuyButton, enough);
    SetActive(Links.OpenExchangePanelButton, !enough);
    if (item == nullptr) {
        return;
    }
    if (Links.Price) {
        Links.Price->SetColor(enough ? ShopIcons.AvailablePriceColor
                                     : ShopIcons.NotAvailablePriceColor);
        Links.Price->SetText(std::to_string(ShownPrice(*item)));
    }
    if (Links.PriceIcon) {
        Links.PriceIcon->SetSprite(item->ShopVariables.gemPrice ? ShopIcons.Gems : ShopIcons.Money);
    }
}

void ShopManager::ManageEquipButton(bool interactable, bool equipped) {
    if (!Links.EquipButton) {
        return;
    }
    // The sprite follows equipped while visibility follows interactable, so the sprite is set even
    // on a hidden button.
    if (auto* image = Links.EquipButton->GetComponent<engine::ui::Image>()) {
        image->SetSprite(equipped ? ShopIcons.Unequip : ShopIcons.Equip);
    }
    Links.EquipButton->SetActive(interactable);
}
