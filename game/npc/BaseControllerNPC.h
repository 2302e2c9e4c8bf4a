#pragma once

#include "engine/core/Component.h"
#include "game/npc/BaseNPC.h"

// A brain of an NPC, run by its root while it is the current one. For now its kind and its
// start; the brains' own steps come with the NPCs.
class BaseControllerNPC : public engine::Component {
public:
    // Started by the root that switched to it.
    virtual void Init(BaseNPC* owner);
    virtual void DeInit();

    [[nodiscard]] bool IsInited() const { return inited; }

    // The kind of brain the root asks for when it switches to this one.
    BaseNPC::NPCControllerType ControllerType = BaseNPC::NPCControllerType::Simple;

protected:
    bool inited = false;
};
