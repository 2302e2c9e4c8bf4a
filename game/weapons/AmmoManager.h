#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/weapons/Weapon.h"

#include <map>
#include <vector>

class JointAmmoContainer;

// The player's ammunition stock: the shared reserves, one container a type, on the manager's
// children. For now the containers and the reward's entry point, which counts the rewards;
// the stacks come with the items.
class AmmoManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static AmmoManager* Instance();

    void Awake() override;

    // The first container of that type, none otherwise.
    [[nodiscard]] JointAmmoContainer* GetContainer(AmmoTypes neededType);
    // Adds ammunition of that type.
    void AddAmmo(AmmoTypes neededType) { ++added[neededType]; }

    std::map<AmmoTypes, int> added;
    std::vector<engine::Ptr<JointAmmoContainer>> ammoContainers;
    bool inited = false;

private:
    // Once: the containers on the active children, each loaded from the bought items.
    void Init();

    static inline engine::Ptr<AmmoManager> instance;
};
