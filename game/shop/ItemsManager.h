#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <vector>

class GameItem;

// The item registry: every game item by its ID, in the order they were added. For now items
// are added by whoever builds them; assembling them from the scene comes with the shop.
class ItemsManager : public engine::Component {
public:
    // The stored registry, else the first one found in the scene (stored).
    [[nodiscard]] static ItemsManager* Instance();

    void Awake() override;

    // False, and the item left out, when its ID is already taken.
    bool AddItem(std::shared_ptr<GameItem> item);
    // The item with that ID; none for an unknown one (0 names none).
    [[nodiscard]] GameItem* GetItem(int id) const;

    bool ShowDebug = false;
    std::vector<std::shared_ptr<GameItem>> Items;

private:
    static engine::Ptr<ItemsManager> instance;
};
