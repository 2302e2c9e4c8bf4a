#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/npc/TalkingObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BaseControllerNPC;
class BaseStatusNPC;
class SpecificNPCLinks;
namespace engine {
class Animator;
class GameObject;
class Rigidbody;
} // namespace engine
namespace Game::Character::CharacterController {
class HitEntity;
}

// The root of a pooled NPC. It runs one brain at a time, taken from the pool by the brain
// links and parented under the root while it runs, and gives the NPC back to its pool once
// it stands outside the active sectors.
class BaseNPC : public engine::Component, public IInitable {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2, Boss = 3 };

    // Which brain template serves which brain type.
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::Simple;
        engine::Ptr<BaseControllerNPC> Controller;
    };

    // Whether the disturber's faction is a friend of the NPC's own; the game installs it at
    // start-up (without it no one is a friend).
    using FriendlyTest = std::function<bool(HitEntity* disturber, BaseNPC& npc)>;

    // The health entity as the one hurt and credited; installed with the friendly test
    // (without it a smash blast is owned by no one).
    using HealthEntityOf = std::function<HitEntity*(BaseNPC& npc)>;

    static constexpr float ToCheckSectorTime = 1.0f;

    static void InstallFriendlyTest(FriendlyTest test);
    static void InstallHealthEntityOf(HealthEntityOf of);

    BaseNPC() = default;
    // A copy makes its own slow update on creation and runs no brain.
    BaseNPC(const BaseNPC& other);

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void FixedUpdate() override;

    // Taken from the pool: the quiet brain, and a second's grace before the sector check.
    void Init() override;
    // Returned to the pool: the running brain goes back to its own.
    void DeInit() override;

    // Switches brains when the type is not the running one; returns the brain that runs
    // afterwards. A type without a link throws, with no brain left running.
    BaseControllerNPC* ChangeController(NPCControllerType newControllerType);
    void ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller);
    // Hurt nearby or alarmed by someone not friendly: the combat brain runs with the
    // disturber as a personal target and its return to the quiet brain armed.
    virtual void OnAlarm(HitEntity* disturber);
    // Called by animation events by name.
    void TryTalk(TalkingObject::PhraseType type);

    [[nodiscard]] BaseControllerNPC* CurrentController() const;
    // The NPC's health entity through the installed lookup; none without one.
    [[nodiscard]] HitEntity* HealthEntity();
    [[nodiscard]] NPCControllerType CurrentControllerType() const { return currentControllerType; }

    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    engine::Ptr<engine::Rigidbody> NPCRigidbody;
    engine::Ptr<engine::Animator> NPCAnimator;
    // The visible model, copied bone by bone into a ragdoll.
    engine::Ptr<engine::GameObject> RootModel;
    engine::Ptr<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ptr<BaseStatusNPC> StatusNpc;
    engine::Ptr<TalkingObject> NPCPhrases;

    engine::Ptr<BaseControllerNPC> currentNpcController;
    float toCheckSectorTimer = 0.0f;

protected:
    // The smash at the impact of the smash animation: the combat brain's driver spawns the
    // blast, owned by the NPC's health and sparing the NPC itself. With any other brain it
    // is an error and nothing happens.
    void SmashByDriver();

private:
    void DropController();
    void SlowUpdate();

    NPCControllerType currentControllerType = NPCControllerType::None;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

[[nodiscard]] std::string ToString(BaseNPC::NPCControllerType type);
