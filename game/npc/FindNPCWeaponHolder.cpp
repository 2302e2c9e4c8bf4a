/*
 * Keeps a cached weapon holder in step with an animator's NPC: a holder whose brain has stopped or
 * drives another NPC is dropped, then looked up again from the running brain.
 */
#include "game/npc/FindNPCWeaponHolder.h"

#include "engine/anim/Animator.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SmartHumanoidWeaponController.h"

namespace {

// The holder's brain still runs for the NPC of this animator.
bool StillRunning(const SmartHumanoidWeaponController* holder, const BaseNPC* npc) {
    const auto* brain = holder->GetComponentInParent<SmartHumanoidController>(true);
    return brain != nullptr && brain->IsInited() && brain->CurrentControlledNpc.get() == npc;
}

} // namespace

void FindNPCWeaponHolder(engine::Animator* animator,
                         engine::Ptr<SmartHumanoidWeaponController>& holder) {
    BaseNPC* npc = animator != nullptr ? animator->GetComponent<BaseNPC>() : nullptr;
    // Brains are pooled, so a holder can still exist while its brain already serves another NPC.
    if (holder && !StillRunning(holder.get(), npc)) {
        holder = nullptr;
    }
    if (holder || npc == nullptr) {
        return;
    }
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    if (brain != nullptr && brain->WeaponController) {
        holder = brain->WeaponController;
    }
}
