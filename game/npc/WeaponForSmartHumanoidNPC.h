#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
}

class BaseNPC;
class Weapon;

class SmartHumanoidWeaponController;

// A pooled NPC weapon kit: its weapons sit under two hand placeholders that are hung on the
// NPC's hand bones while a holder uses the kit. The first use records each gun's reserve;
// every later use restores it, so each NPC starts with the same reserve.
class WeaponForSmartHumanoidNPC : public engine::Component {
public:
    // Hangs the placeholders on the NPC's hands and lists the weapons in the holder.
    void Init(BaseNPC* npc, SmartHumanoidWeaponController* holder);
    // The holder's list emptied and the placeholders back under the kit.
    void DeInit();

    [[nodiscard]] const std::vector<engine::Ptr<Weapon>>& WeaponsInCase() const {
        return weaponsInCase;
    }
    [[nodiscard]] SmartHumanoidWeaponController* CurrentWeaponController() const;

    engine::Ptr<engine::GameObject> RightHandWeaponPlaceholder;
    engine::Ptr<engine::GameObject> LeftHandWeaponPlaceholder;

private:
    void RecordWeapons();

    std::vector<engine::Ptr<Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;
    bool recorded = false;
    engine::Ptr<SmartHumanoidWeaponController> currentWeaponController;
};
