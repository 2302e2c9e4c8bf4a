#include "game/npc/BaseControllerNPC.h"

void BaseControllerNPC::Init(BaseNPC* /*owner*/) {
    inited = true;
}

void BaseControllerNPC::DeInit() {
    inited = false;
}
