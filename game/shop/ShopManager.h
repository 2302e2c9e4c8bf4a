#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class GameItem;

// The shop. For now the items it knows, how many of each are bought and which equipped, and
// the category and entry it was opened on; prices, saving and the registry's initialisation
// come with the shop.
class ShopManager : public engine::Component {
public:
    // The stored shop; none when no shop was made.
    [[nodiscard]] static ShopManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The known item with that identifier, or none.
    [[nodiscard]] GameItem* GetItem(int ID) const;
    // With equipOnly false the item's equipped state is toggled; with it set the item is put on.
    void Equip(GameItem* item, bool equipOnly);
    // The item leaves the bought items.
    void DeleteFromBI(int ID, bool fromGems);
    // One more of the item bought.
    void AddToBI(int ID) { ++bought[ID]; }
    // The bought count of the item; 0 when never bought. Coins and gems share one count.
    [[nodiscard]] int GetBIValue(int ID, bool inGems) const;
    // A count of 0 or less takes the item off the bought items.
    void SetBIValue(int ID, int value);

    [[nodiscard]] bool IsBought(int ID) const { return bought.count(ID) != 0; }
    [[nodiscard]] bool IsEquipped(int ID) const { return equipped.count(ID) != 0; }

    // Opens the shop on the category and entry chosen next.
    void Enable() { open = true; }
    void ChangeCategory(ShopCategory* category) { currentCategory = category; }
    void SelectItem(ShopItem* item) { selectedItem = item; }
    [[nodiscard]] bool IsOpen() const { return open; }
    [[nodiscard]] ShopCategory* CurrentCategory() const { return currentCategory.get(); }
    [[nodiscard]] ShopItem* SelectedItem() const { return selectedItem.get(); }

    std::vector<std::shared_ptr<GameItem>> Items;

private:
    static engine::Ptr<ShopManager> instance;
    std::map<int, int> bought;
    std::set<int> equipped;
    bool open = false;
    engine::Ptr<ShopCategory> currentCategory;
    engine::Ptr<ShopItem> selectedItem;
};
