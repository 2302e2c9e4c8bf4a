#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopDialogPanel.h"
#include "game/shop/ShopIcons.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLinks.h"

#include <map>
#include <utility>
#include <vector>

class GameItemBonus;

namespace engine::ui {
class Text;
}

// The shop of the game scene and the item set's start-up. It lists the scene's categories and
// their entries, previews the selection, sells it for money or gems at the day's discount,
// keeps how many of each item were bought (the stock of ammunition and medicine too) in one
// table per currency, gives and equips items, and trades gems for missing money.
class ShopManager : public engine::Component {
public:
    static constexpr const char* BoughtItemsKeysName = "BoughtItemsKeys";
    static constexpr const char* BoughtItemsValuesName = "BoughtItemsValues";
    static constexpr const char* GemsBoughtItemsKeysName = "GemsBoughtItemsKeys";
    static constexpr const char* GemsBoughtItemsValuesName = "GemsBoughtItemsValues";
    static constexpr const char* PreviewRoomScene = "ShopRoom";
    // One gem buys this much money in the exchange.
    static constexpr int MoneyPerGem = 100;

    // The stored shop, else the first one found in the scene (stored).
    [[nodiscard]] static ShopManager* Instance();
    // The category list is shown.
    [[nodiscard]] static bool IsOpen();
    // The buttons' handlers: "Enable", "Disable", "Buy", "Equip", "OpenExchangePanel",
    // "Exchange", "CloseExchangePanel", "OpenGemsPanel", "CloseGemsPanel", "CloseDialogPanel",
    // "OpenSelectedDialogPanel",
    // "JumpToMoneyCategory".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    // Once every object woke: the start-up.
    void Start() override;
    void OnDestroy() override;

    // Once: the preview room loads beside the scene; the registry, the equipment and the
    // abilities; with the shop's panels, the bought counts, the day's sales and the daily
    // bonus; then the entries by kind.
    void Init();

    // Tells ShopOpeningEvent, then opens the first category.
    void Enable();
    void Disable();
    void ChangeCategory(ShopCategory* category);
    void SelectItem(ShopItem* item);

    // The registry's item with that identifier, or none.
    [[nodiscard]] GameItem* GetItem(int ID) const;
    [[nodiscard]] bool BoughtAlredy(const GameItem* item) const;
    [[nodiscard]] bool BoughtAlredy(int ID) const;
    // The ID is in either table, whether or not the registry knows it.
    [[nodiscard]] bool IsBought(int ID) const;
    // The count in the table of that currency; 0 when the item is not in it.
    [[nodiscard]] int GetBIValue(int ID, bool inGems) const;
    // Sets the count in the money table (the stock of ammunition and medicine); a count of 0
    // stays bought.
    void SetBIValue(int ID, int value);
    void DeleteFromBI(int ID, bool fromGems);
    // Both tables from the four arrays, and back.
    void LoadBI() const;
    void SaveBI() const;
    // The new-game reset: forgets the stored bought IDs (and the gem-bought ones unless
    // coinsOnly); the counts stay, read only through their IDs.
    static void ClearBI(bool coinsOnly);

    // Counts the item in its currency's table (once only for an item bought at most once),
    // equips it when it equips on giving, and saves.
    void Give(GameItem* item, bool onBuy);
    // Pays the discounted price, tells the hub and gives; the buy button is the balance check.
    void Buy();
    void Buy(GameItem* item);
    void Equip();
    // Equips (with equipOnly false an equipped item comes off) and refreshes the preview.
    void Equip(GameItem* item, bool equipOnly);

    // Gems for the money the selection lacks: the offer, the trade, closing the offer.
    void OpenExchangePanel();
    void Exchange();
    void CloseExchangePanel();
    [[nodiscard]] int ExchangeGems() const { return gems; }
    [[nodiscard]] int ExchangeMoney() const { return money; }

    // The slot dialog of the item's kind, if there is one.
    void OpenDialogPanel(GameItem* item);
    // The slot dialog of the selection, once it can be equipped (an item not bought never
    // reaches a slot).
    void OpenSelectedDialogPanel();
    void UpdateDialogPanel(GameItem* item);
    void CloseDialogPanel();
    void OpenGemsPanel();
    void CloseGemsPanel();
    [[nodiscard]] ShopDialogPanel* CurrentDialogPanel() const { return currDialogPanel.get(); }

    // Selects the money pack.
    void JumpToMoneyCategory();
    // The first entry of the item with that ID.
    bool GetShopItem(int ID, ShopItem*& item, ShopCategory*& category) const;
    [[nodiscard]] std::vector<ShopCategory*> GetShopCategores() const;
    // Among the entries of that kind's categories, the first whose item is a T and matches the
    // parameters; none when the shop has no category of that kind.
    template <class T>
    T* GetShopItemByType(ItemsTypes type, const GameItem::Parameters& parameters,
                         ShopCategory*& category, ShopItem*& item) const;
    [[nodiscard]] GameItem* GetShopItemByType(ItemsTypes type,
                                              const GameItem::Parameters& parameters) const;

    // The buy and equip controls and the information panel for the selection.
    void UpdateInfo();
    [[nodiscard]] bool ItemAvailableForBuy(const GameItem* item) const;
    [[nodiscard]] bool ItemAvailableForEquip(const GameItem* item) const;
    [[nodiscard]] bool EnoughMoneyToBuyItem(const GameItem* item) const;
    [[nodiscard]] static bool CanBuyRobot();

    // The discounted price: what a purchase charges (to the nearest, halves to even) and what
    // the label and the balance check use (truncated).
    [[nodiscard]] static int PurchasePrice(const GameItem& item);
    [[nodiscard]] static int ShownPrice(const GameItem& item);

    [[nodiscard]] ShopCategory* CurrentCategory() const { return activeCategory.get(); }
    [[nodiscard]] ShopItem* SelectedItem() const { return currentItem.get(); }
    [[nodiscard]] bool Inited() const { return inited; }

    bool ShowDebug = false;
    ShopLinks Links;
    ::ShopIcons ShopIcons;
    engine::Ptr<ShopDialogPanel> BuyGemsPanel;
    engine::Ptr<GameItemBonus> ExchangeItem;
    engine::Ptr<engine::ui::Text> NeedMoneyText;
    engine::Ptr<engine::ui::Text> MoneyText;
    engine::Ptr<engine::ui::Text> GemText;
    engine::Delegate<void()> ShopOpeningEvent;
    engine::Delegate<void()> ShopCloseningEvent;

private:
    using CategoryEntries =
        std::pair<engine::Ptr<ShopCategory>, std::vector<engine::Ptr<ShopItem>>>;

    void FillShopStuffDictionary();
    void LoadPreviewRoom();
    void ManageBuyPanel(bool available, bool enough);
    void ManageEquipButton(bool interactable, bool equipped);
    void ShowDialog(ShopDialogPanel* panel, GameItem* item);
    std::map<int, int>& Table(bool inGems) const;
    void EnsureLoaded() const;

    static engine::Ptr<ShopManager> instance;

    engine::Ptr<ShopCategory> activeCategory;
    engine::Ptr<ShopItem> currentItem;
    bool inited = false;
    bool selected = false;
    engine::Ptr<ShopDialogPanel> currDialogPanel;
    // The entries by their category item's kind, categories in scene order.
    std::map<ItemsTypes, std::vector<CategoryEntries>> ShopStuff;
    int gems = 0;
    int money = 0;
    mutable std::map<int, int> BoughtItemsCoins;
    mutable std::map<int, int> BoughtItemsGems;
    mutable bool loaded = false;
};

template <class T>
T* ShopManager::GetShopItemByType(ItemsTypes type, const GameItem::Parameters& parameters,
                                  ShopCategory*& category, ShopItem*& item) const {
    category = nullptr;
    item = nullptr;
    const auto kind = ShopStuff.find(type);
    if (kind == ShopStuff.end()) {
        return nullptr;
    }
    for (const auto& [shopCategory, entries] : kind->second) {
        for (const auto& entry : entries) {
            auto* found = entry ? dynamic_cast<T*>(entry->GameItem.get()) : nullptr;
            if (found != nullptr && found->SameParametrWithOther(parameters)) {
                category = shopCategory.get();
                item = entry.get();
                return found;
            }
        }
    }
    return nullptr;
}
