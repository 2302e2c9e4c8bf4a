/*
 * Lends a set of weapons to one NPC at a time, hanging them on its hands and listing them with its
 * weapon holder. Init and DeInit must alternate, since the kit is reused: Init restores the
 * reserve ammunition noted on first use, and DeInit brings the placeholders home.
 */
#include "game/npc/WeaponForSmartHumanoidNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/Weapon.h"

#include <cstddef>

namespace {

// The false keeps the local pose, so a placeholder's offset now applies relative to the bone. If
// either is missing, the placeholder stays where it is.
void HangUnder(engine::GameObject* placeholder, engine::GameObject* bone) {
    if (placeholder != nullptr && bone != nullptr) {
        placeholder->transform()->SetParent(bone->transform(), false);
    }
}

} // namespace

void WeaponForSmartHumanoidNPC::Init(BaseNPC* npc, SmartHumanoidWeaponController* holder) {
    if (!recorded) {
        // Must run before the placeholders move to the bones, because RecordWeapons searches only
        // below the kit itself.
        RecordWeapons();
    } else {
        for (std::size_t i = 0; i < weaponsInCase.size(); ++i) {
            if (auto* ranged = dynamic_cast<RangedWeapon*>(weaponsInCase[i].get())) {
                // A gun recorded with 30 spare rounds and used down to 4 starts again with 30; the
                // rounds in its cartridge are not touched here.
                ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
            }
        }
    }
    if (const SpecificNPCLinks* links = npc != nullptr ? npc->SpecificNpcLinks.get() : nullptr) {
        HangUnder(RightHandWeaponPlaceholder.get(), links->RightHand.get());
        HangUnder(LeftHandWeaponPlaceholder.get(), links->LeftHand.get());
    }
    currentWeaponController = holder;
    if (holder != nullptr) {
        holder->Weapons.insert(holder->Weapons.end(), weaponsInCase.begin(), weaponsInCase.end());
    }
}

void WeaponForSmartHumanoidNPC::DeInit() {
    if (SmartHumanoidWeaponController* holder = currentWeaponController.get()) {
        holder->Weapons.clear();
    }
    currentWeaponController = nullptr;
    // Left on the bones, the weapons would stay with the old NPC's body when the kit moves on.
    for (engine::GameObject* placeholder :
         {RightHandWeaponPlaceholder.get(), LeftHandWeaponPlaceholder.get()}) {
        if (placeholder != nullptr) {
            placeholder->transform()->SetParent(transform(), false);
        }
    }
}

void WeaponForSmartHumanoidNPC::RecordWeapons() {
    recorded = true;
    weaponsInCase.clear();
    weaponsStartAmmo.clear();
    for (Weapon* weapon : GetComponentsInChildren<Weapon>(true)) {
        weaponsInCase.emplace_back(weapon);
        const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
        // Weapons other than guns get a 0, so both lists keep the same length and one index serves
        // both.
        weaponsStartAmmo.push_back(ranged != nullptr ? ranged->AmmoOutOfCartridgeCount : 0);
        weapon->gameObject()->SetActive(false);
    }
}

SmartHumanoidWeaponController* WeaponForSmartHumanoidNPC::CurrentWeaponController() const {
    return currentWeaponController.get();
}
