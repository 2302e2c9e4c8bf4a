#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// What a mech's controller hands its animation driver each physics step: move.x turns,
// move.y walks; the turn buttons and the fire button.
struct MechInputs {
    engine::Vector3 camMove;
    engine::Vector2 move;
    engine::Vector3 lookPos;
    bool right90 = false;
    bool left90 = false;
    bool rotate180 = false;
    bool fire = false;
};
