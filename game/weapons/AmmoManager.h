#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/weapons/Weapon.h"

#include <vector>

class GameItemAmmo;
class JointAmmoContainer;

// The player's ammunition stock: one shared reserve a type, on the manager's children, whose
// count is the bought count of its ammunition item. Every pick-up, reward and purchase is
// stored at once.
class AmmoManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static AmmoManager* Instance();

    void Awake() override;

    // A container for the item's type under the manager, unless one exists; it holds one
    // stack until it is loaded, which happens before it is first handed out or added to.
    void CreateContainer(GameItemAmmo* item);
    // The first container of that type, none otherwise.
    [[nodiscard]] JointAmmoContainer* GetContainer(AmmoTypes neededType);
    // One stack more of that type, stored; the HUD's text follows when the player's gun
    // uses that type.
    void AddAmmo(AmmoTypes neededType);
    // The container of that type reads its count from the bought items again.
    void UpdateAmmo(AmmoTypes neededType);
    // One stack more in the container that holds this item, else a container for it.
    void AddContainer(GameItemAmmo* item);

    std::vector<engine::Ptr<JointAmmoContainer>> ammoContainers;
    bool inited = false;

private:
    // Once: the containers on the active children, each loaded from the bought items.
    void Init();
    [[nodiscard]] JointAmmoContainer* FirstOfType(AmmoTypes type) const;
    // A container made here reads the bought count before its first use, so that its first
    // save never writes one stack over the stored reserve.
    void LoadIfMade(JointAmmoContainer* container);
    void AddStack(JointAmmoContainer& container);

    std::vector<engine::Ptr<JointAmmoContainer>> unloaded;
    static inline engine::Ptr<AmmoManager> instance;
};
