#pragma once

// The filter moved to game/core, where the NPC brains below the bodies use it too.
#include "game/core/InputFilter.h"
