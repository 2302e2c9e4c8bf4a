#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"

// The preview room's director. For now what the shop calls: the item it is asked to show, and
// whether the dummy is to wear the loadout without it; the room shows them when it is built.
class PreviewManager : public engine::Component {
public:
    // The stored manager, else the first one found in the scene, inactive ones too (stored).
    [[nodiscard]] static PreviewManager* Instance();

    void OnDestroy() override;

    void ShowItem(GameItem* item, bool withoutItem);

    [[nodiscard]] GameItem* ShownItem() const { return shownItem.get(); }
    [[nodiscard]] bool ShownWithoutItem() const { return withoutShownItem; }

private:
    engine::Ptr<GameItem> shownItem;
    bool withoutShownItem = false;

    static inline engine::Ptr<PreviewManager> instance;
};
