#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class BaseControllerNPC;
class SpecificNPCLinks;
namespace engine {
class GameObject;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

// The root of an NPC. For now the switch of its brain among the brains it carries and the
// alarm that starts the combat brain; taking brains from the pool and the friendly disturber
// check come with the NPCs.
class BaseNPC : public engine::Component {
public:
    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2, Boss = 3 };

    // Makes the carried brain of that kind the running one (the others off); `controller` is
    // it, or null when the NPC carries none of that kind.
    void ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller);
    // Hurt nearby or alarmed: the combat brain runs with the disturber as its target and its
    // return to the quiet brain armed.
    virtual void OnAlarm(Game::Character::CharacterController::HitEntity* disturber);

    engine::Ptr<BaseControllerNPC> currentNpcController;
    NPCControllerType CurrentControllerType = NPCControllerType::None;
    // The visible model, copied bone by bone into a ragdoll.
    engine::Ptr<engine::GameObject> RootModel;
    engine::Ptr<SpecificNPCLinks> SpecificNpcLinks;
};
