#pragma once

#include "game/npc/BaseNPC.h"

// The root of a humanoid boss.
class BossNPC : public BaseNPC {};
