#include "game/npc/RagdollWakeUper.h"

#include "engine/core/GameObject.h"
#include "game/npc/EntityManager.h"

void RagdollWakeUper::DeInit() {
    EntityManager::Instance().UnregisterRagdoll(this);
    OriginalObject = nullptr;
    CurrentState = State::WakedUp;
}

void RagdollWakeUper::Init(engine::GameObject* rootObject, float maxHp, float currentHp,
                           const Defence&, Faction newFaction) {
    OriginalObject = rootObject;
    MaxHp = maxHp;
    CurrentHp = currentHp;
    CurrentFaction = newFaction;
    CurrentState = State::Ragdolled;
    EntityManager::Instance().RegisterRagdoll(this);
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool, bool instantly) {
    if (mainObjectDead) {
        canWakeUp = false;
    }
    if (instantly) {
        DeInit();
    }
}
