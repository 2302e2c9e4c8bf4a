#pragma once

// The side whose door opens.
enum class VehicleDoor { LeftDoor = 0, RightDoor = 1 };
