#pragma once

#include "game/shop/GameItemSkin.h"

// An accessory: a model placed under the body's placeholder of its first slot.
class GameItemAccessory : public GameItemSkin {
public:
    // parametrs[0] (a template as an object) is this item's model.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override {
        return FirstIsObject(parametrs, ModelPrefab.Target());
    }

    engine::Ptr<engine::GameObject> ModelPrefab;
};
