#pragma once

#include "game/vehicles/VehicleSetup.h"

// A plane's model piece: nothing beyond the common one.
class AircraftSpecific : public VehicleSpecific {};
