#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class BaseControllerNPC;

// The root of an NPC. For now the switch of its brain among the brains it carries; taking
// brains from the pool comes with the NPCs.
class BaseNPC : public engine::Component {
public:
    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2, Boss = 3 };

    // Makes the carried brain of that kind the running one (the others off); `controller` is
    // it, or null when the NPC carries none of that kind.
    void ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller);

    engine::Ptr<BaseControllerNPC> currentNpcController;
    NPCControllerType CurrentControllerType = NPCControllerType::None;
};
