/*
 * Binds a brain to the NPC it drives and gives that NPC's animator the brain's controller asset;
 * unbinding leaves the asset in place.
 */
#include "game/npc/BaseControllerNPC.h"

#include "engine/anim/Animator.h"

void BaseControllerNPC::Init(BaseNPC* controlledNPC) {
    CurrentControlledNpc = controlledNPC;
    inited = true;
    engine::Animator* source = AnimatorWithController.get();
    engine::Animator* target =
        controlledNPC != nullptr ? controlledNPC->NPCAnimator.get() : nullptr;
    if (source != nullptr && target != nullptr) {
        target->SetRuntimeAnimatorController(source->runtimeAnimatorController());
    }
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    inited = false;
}
