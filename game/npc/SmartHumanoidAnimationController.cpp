#include "game/npc/SmartHumanoidAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/weapons/Explosion.h"

void SmartHumanoidAnimationController::Init(BaseNPC* npc) {
    controlledAnimator = npc->NPCAnimator;
    rbody = npc->NPCRigidbody;
    rootTransform = npc->transform();
}

void SmartHumanoidAnimationController::DeInit() {
    if (rbody) {
        rbody->SetUseGravity(true);
    }
    if (controlledAnimator) {
        controlledAnimator->SetApplyRootMotion(true);
    }
    controlledAnimator = nullptr;
    rbody = nullptr;
    rootTransform = nullptr;
}

void SmartHumanoidAnimationController::Smash(
    HitEntity* owner, const std::vector<engine::GameObject*>& ignoredObjects) {
    if (!SmashPrefab) {
        return;
    }
    engine::Transform* t = transform();
    engine::GameObject* blast = PoolManager::Instance().GetFromPool(
        SmashPrefab.get(), t->position() + t->forward(), t->rotation());
    if (blast == nullptr) {
        return;
    }
    if (auto* explosion = blast->GetComponent<::Explosion>()) {
        explosion->Init(owner, ignoredObjects);
    } else {
        engine::Log::Error("SmartHumanoidAnimationController: smash template '" +
                           SmashPrefab->name() + "' has no Explosion");
        PoolManager::Instance().ReturnToPool(blast);
    }
}
