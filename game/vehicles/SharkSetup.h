#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/VehicleSetup.h"

namespace engine {
class ParticleSystem;
}

// The shark's model piece: its bubbles, which the controller thickens with the swimming.
class SharkSpecific : public VehicleSpecific {
public:
    engine::Ptr<engine::ParticleSystem> bubblesParticleSystem;
};
