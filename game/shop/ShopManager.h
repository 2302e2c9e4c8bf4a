#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <set>
#include <vector>

class GameItem;

// The shop. For now the items it knows, which of them are bought and which equipped; prices,
// saving and the registry's initialisation come with the shop.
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
    void AddToBI(int ID) { bought.insert(ID); }

    [[nodiscard]] bool IsBought(int ID) const { return bought.count(ID) != 0; }
    [[nodiscard]] bool IsEquipped(int ID) const { return equipped.count(ID) != 0; }

    std::vector<std::shared_ptr<GameItem>> Items;

private:
    static engine::Ptr<ShopManager> instance;
    std::set<int> bought;
    std::set<int> equipped;
};
