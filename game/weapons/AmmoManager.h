#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/weapons/Weapon.h"

#include <map>

// The player's ammunition by type. For now the reward's entry point, which counts the
// rewards; the amounts and the save come with the items.
class AmmoManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static AmmoManager* Instance();

    void Awake() override;

    // Adds ammunition of that type.
    void AddAmmo(AmmoTypes neededType) { ++added[neededType]; }

    std::map<AmmoTypes, int> added;

private:
    static inline engine::Ptr<AmmoManager> instance;
};
