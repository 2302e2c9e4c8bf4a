#pragma once

// Which axes a touch widget provides.
enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

// How a pad turns a finger into a value: the direction from the press point (`Absolute`
// from the first frame's thumb, `Relative` from the press), of the last move (`Swipe`), or
// the move itself as a share of the larger screen side (`Look`).
enum class ControlStyle { Absolute = 0, Relative = 1, Swipe = 2, Look = 3 };
