#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <utility>
#include <vector>

class GameItem;

// The item registry: every GameItem on the registry's object and its active children, by ID,
// in the order they were added (hierarchy order), which the sales draw and the weapon look-ups
// walk.
class ItemsManager : public engine::Component {
public:
    using Entry = std::pair<int, engine::Ptr<GameItem>>;

    // The stored registry, else the first one found in the scene (stored).
    [[nodiscard]] static ItemsManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Once: the instance, then the registry assembled.
    void Init();
    // A new registry of the items among the active children (the registry's own object
    // included); each one then gets its Init, also one that was left out.
    const std::vector<Entry>& AssembleGameitems();
    // A taken ID falls back to the item's object's instance ID; false, and the item left out
    // (logged as an error), when that is taken too.
    bool AddItem(GameItem* item);
    // The item with that ID; none for an unknown one (0 names none).
    [[nodiscard]] GameItem* GetItem(int id) const;

    bool ShowDebug = false;
    bool inited = false;
    std::vector<Entry> Items;

private:
    static engine::Ptr<ItemsManager> instance;
};
