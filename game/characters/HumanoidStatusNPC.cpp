#include "game/characters/HumanoidStatusNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll) {
    initedRagdoll = nullptr;
    if (!Ragdollable || !RagdollPrefab) {
        return;
    }
    engine::Transform* t = transform();
    engine::GameObject* ragdoll =
        PoolManager::Instance().GetFromPool(RagdollPrefab.get(), t->position(), t->rotation());
    if (ragdoll == nullptr) {
        return;
    }
    if (auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true)) {
        wakeUper->Init(gameObject(), Health->Max, health, Defence, Faction);
    }
    CurrentRagdoll = ragdoll;
    initedRagdoll = ragdoll;
    gameObject()->SetActive(false);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll) {
    ReplaceOnRagdoll(Health->Current, initedRagdoll);
    if (initedRagdoll == nullptr) {
        return;
    }
    if (auto* wakeUper = initedRagdoll->GetComponentInChildren<RagdollWakeUper>(true)) {
        wakeUper->SetRagdollWakeUpStatus(canWakeUp);
    }
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const engine::GameObject* ragdoll = CurrentRagdoll.get();
    return ragdoll != nullptr ? ragdoll->transform()->Find("metarig/hips") : nullptr;
}
