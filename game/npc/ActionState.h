#pragma once

// What a combat brain is doing: nothing, following waypoints (never set by the brain), fighting
// or fleeing.
enum class ActionState { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };
