#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/IInitable.h"

namespace engine {
class GameObject;
}
namespace Game::Character::CharacterController {
class Defence;
enum class Faction : int;
} // namespace Game::Character::CharacterController

// Takes over a knocked-down body lying as a ragdoll and later brings it back up. For now it
// takes the body over; the get-up comes with the NPC ragdolls.
class RagdollWakeUper : public engine::Component, public IInitable {
public:
    using Defence = Game::Character::CharacterController::Defence;
    using Faction = Game::Character::CharacterController::Faction;

    enum class State { WakedUp = 0, Ragdolled = 1 };

    void Init() override {}
    void DeInit() override;

    // Remembers the body and the health the ragdoll carries for it.
    void Init(engine::GameObject* rootObject, float maxHp, float currentHp,
              const Defence& newDefence, Faction newFaction);
    void SetRagdollWakeUpStatus(bool wakeUp) { canWakeUp = wakeUp; }
    // Lets the ragdoll go: a dead body's ragdoll never gets up; `instantly` skips the get-up
    // blend (which comes with the NPC ragdolls), and the died callbacks come with them too.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);

    State CurrentState = State::WakedUp;
    engine::Ptr<engine::GameObject> OriginalObject;
    float MaxHp = 0.0f;
    float CurrentHp = 0.0f;
    Faction CurrentFaction{};
    bool canWakeUp = true;
};
