#pragma once

#include "game/npc/BaseNPC.h"

// The root of a humanoid NPC: pedestrians, gangs, police, drivers pulled out of cars.
class HumanoidNPC : public BaseNPC {
public:
    static void RegisterMethods(engine::MethodTable& table) {
        BaseNPC::RegisterMethods(table);
        table.Add("Smash", &HumanoidNPC::Smash);
    }

    // Called by the smash animation's event at the impact.
    void Smash() { SmashByDriver(); }
};
