/*
 * Keeps the state of one ragdoll and forwards its decisions to a behaviour shared by all
 * instances. Init records the health, takes the body over and registers the ragdoll as living;
 * DeInit unregisters it and forgets the body. With no behaviour installed, Init and an instant
 * DeInitRagdoll still do their part, the other forwarded calls do nothing and IsPlayer answers
 * false.
 */
#include "game/npc/RagdollWakeUper.h"

#include "engine/core/GameObject.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollMark.h"

namespace {

// Kept for the process, like the registry's rules.
RagdollWakeUper::Behaviour* installedBehaviour = nullptr;

} // namespace

void RagdollWakeUper::InstallBehaviour(Behaviour* behaviour) {
    installedBehaviour = behaviour;
}

void RagdollWakeUper::LateUpdate() {
    if (installedBehaviour != nullptr && CurrentState == RagdollState::BlendToAnim) {
        installedBehaviour->Blend(*this);
    }
}

void RagdollWakeUper::DeInit() {
    EntityManager::Instance().UnregisterRagdoll(this);
    mainObject = nullptr;
    CurrentState = RagdollState::Ragdolled;
}

void RagdollWakeUper::Init(engine::GameObject* rootObject, float maxHp, float currentHp,
                           const Defence& newDefence, Faction newFaction) {
    MaxHp = maxHp;
    CurrentHp = currentHp;
    // An earlier use may have ended with a dead body, which clears this, and DeInit does not
    // restore it.
    canWakeUp = true;
    if (installedBehaviour != nullptr) {
        installedBehaviour->Init(*this, rootObject, maxHp, currentHp, newDefence, newFaction);
    } else {
        mainObject = rootObject;
        CurrentState = RagdollState::Ragdolled;
    }
    EntityManager::Instance().RegisterLivingRagdoll(this);
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (installedBehaviour != nullptr) {
        installedBehaviour->SetRagdollWakeUpStatus(*this, wakeUp);
    }
}

void RagdollWakeUper::TryWakeup() {
    if (installedBehaviour != nullptr) {
        installedBehaviour->TryWakeup(*this);
    }
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    // Cleared before the behaviour is called, so it already finds the ragdoll barred from getting
    // up.
    if (mainObjectDead) {
        canWakeUp = false;
    }
    if (installedBehaviour != nullptr) {
        installedBehaviour->DeInitRagdoll(*this, mainObjectDead, callOnDieEvent, instantly);
    } else if (instantly) {
        // Without a behaviour only an instant call lets the body go; otherwise it stays held and
        // registered.
        DeInit();
    }
}

void RagdollWakeUper::OnHealthChange(float amount) {
    if (installedBehaviour != nullptr) {
        installedBehaviour->OnHealthChange(*this, amount);
    }
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (installedBehaviour != nullptr) {
        installedBehaviour->Drowning(*this, waterDepth);
    }
}

bool RagdollWakeUper::IsPlayer() const {
    return installedBehaviour != nullptr && installedBehaviour->IsPlayer(*this);
}

void RagdollWakeUper::SetupRagdollMark(engine::GameObject* object) {
    // The check keeps repeated calls from stacking marks on one object.
    if (object != nullptr && object->GetComponent<RagdollMark>() == nullptr) {
        object->AddComponent<RagdollMark>();
    }
}
