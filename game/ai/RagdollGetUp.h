#pragma once

#include "game/npc/RagdollWakeUper.h"

// How a ragdoll's get-up controller works with the body it took over: the ragdoll's health,
// the blend from the lying pose into the get-up animation, the push that frees a pinned
// player, and handing control back to the body (the player's camera with it) or leaving it
// dead.
class RagdollGetUp : public RagdollWakeUper::Behaviour {
public:
    using Defence = RagdollWakeUper::Defence;
    using Faction = RagdollWakeUper::Faction;

    static void Install();

    void Init(RagdollWakeUper& self, engine::GameObject* rootObject, float maxHp, float currentHp,
              const Defence& newDefence, Faction newFaction) override;
    void SetRagdollWakeUpStatus(RagdollWakeUper& self, bool wakeUp) override;
    void TryWakeup(RagdollWakeUper& self) override;
    void DeInitRagdoll(RagdollWakeUper& self, bool mainObjectDead, bool callOnDieEvent,
                       bool instantly) override;
    void OnHealthChange(RagdollWakeUper& self, float amount) override;
    void Drowning(RagdollWakeUper& self, float waterDepth) override;
    bool IsPlayer(const RagdollWakeUper& self) const override;
    void Blend(RagdollWakeUper& self) override;
};
