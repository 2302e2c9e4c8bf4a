#pragma once

// The attack record lives with the weapons, so that the NPCs' holders below the bodies fill it
// too.
#include "game/weapons/AttackState.h"
