#pragma once

#include "game/npc/BaseNPC.h"

// The root of a humanoid boss.
class BossNPC : public BaseNPC {
public:
    static void RegisterMethods(engine::MethodTable& table) {
        BaseNPC::RegisterMethods(table);
        table.Add("Smash", &BossNPC::Smash);
    }

    // Called by the smash animation's event at the impact.
    void Smash() { SmashByDriver(); }
};
