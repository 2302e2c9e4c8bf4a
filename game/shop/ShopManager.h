#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

// The shop's sprites. For now the currencies' icons.
struct ShopIcons {
    std::shared_ptr<engine::Sprite> Money;
    std::shared_ptr<engine::Sprite> Gems;
};

// The shop. For now the registry's items, how many of each are bought (saved at every
// change), the way to equip them, and the category and entry it was opened on; prices and the
// registry's initialisation come with the shop.
class ShopManager : public engine::Component {
public:
    static constexpr const char* BoughtItemsKeysName = "BoughtItemsKeys";
    static constexpr const char* BoughtItemsValuesName = "BoughtItemsValues";
    static constexpr const char* GemsBoughtItemsKeysName = "GemsBoughtItemsKeys";

    // The stored shop; none when no shop was made.
    [[nodiscard]] static ShopManager* Instance();

    void Awake() override;
    // Once every object woke: the start-up.
    void Start() override;
    void OnDestroy() override;

    // The shop's start-up: the item registry, then the equipment (the saved loadout re-applied,
    // the ability slots) and the bought counts. For now without the panels, sales and daily
    // gift.
    void Init();

    // The registry's item with that identifier, or none.
    [[nodiscard]] GameItem* GetItem(int ID) const;
    // The first registry item of that kind whose parameters match (a bonus: its type, or its
    // type and value); none when no item does.
    [[nodiscard]] GameItem* GetShopItemByType(ItemsTypes type,
                                              const GameItem::Parameters& parameters) const;
    // Hands the item to equipping: with equipOnly false an equipped item comes off.
    void Equip(GameItem* item, bool equipOnly);
    // Counts the item bought and equips it when it equips on giving. For now without the
    // shop's messages and price checks.
    void Give(GameItem* item, bool showMessage);
    // The weapon slot dialog for the item. For now the item is kept until the dialogs come.
    void OpenDialogPanel(GameItem* item) { dialogItem = item; }
    [[nodiscard]] GameItem* DialogItem() const { return dialogItem.get(); }
    // The open entry's information again. For now nothing shows it.
    void UpdateInfo() {}
    // The item leaves the bought items.
    void DeleteFromBI(int ID, bool fromGems);
    // One more of the item bought.
    void AddToBI(int ID);
    // The bought count of the item; 0 when never bought. Coins and gems share one count.
    [[nodiscard]] int GetBIValue(int ID, bool inGems) const;
    // A count of 0 or less takes the item off the bought items.
    void SetBIValue(int ID, int value);
    // The bought counts from the save store, and back ("BoughtItemsKeys" and
    // "BoughtItemsValues", in ID order).
    void LoadBI() const;
    void SaveBI() const;
    // The new-game reset: forgets the stored bought IDs (and the gem-bought ones unless
    // coinsOnly); the counts stay, read only through their IDs.
    static void ClearBI(bool coinsOnly);

    [[nodiscard]] bool IsBought(int ID) const;
    // The item is among the bought items; false for none.
    [[nodiscard]] bool BoughtAlredy(const GameItem* item) const;

    // Opens the shop on the category and entry chosen next.
    void Enable() { open = true; }
    void ChangeCategory(ShopCategory* category) { currentCategory = category; }
    void SelectItem(ShopItem* item) { selectedItem = item; }
    [[nodiscard]] bool IsOpen() const { return open; }
    [[nodiscard]] ShopCategory* CurrentCategory() const { return currentCategory.get(); }
    [[nodiscard]] ShopItem* SelectedItem() const { return selectedItem.get(); }

    ::ShopIcons ShopIcons;
    // Shown on a weapon slot that must be bought first.
    std::shared_ptr<engine::Sprite> LockedSlotSprite;

private:
    static engine::Ptr<ShopManager> instance;
    // Loaded on first use, so a count read before the shop's start-up is the saved one.
    mutable std::map<int, int> bought;
    mutable bool loaded = false;
    bool open = false;
    engine::Ptr<ShopCategory> currentCategory;
    engine::Ptr<ShopItem> selectedItem;
    engine::Ptr<GameItem> dialogItem;
};
