#pragma once

#include "game/npc/BaseNPC.h"

// The root of a humanoid NPC: pedestrians, gangs, police, drivers pulled out of cars.
class HumanoidNPC : public BaseNPC {};
