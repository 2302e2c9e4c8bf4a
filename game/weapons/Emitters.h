#pragma once

#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class Component;
class ParticleSystem;
} // namespace engine

// The particle systems an effect plays together: those among its children.
namespace Emitters {

// Every particle system among owner's children, inactive ones included.
[[nodiscard]] std::vector<engine::Ptr<engine::ParticleSystem>> Collect(engine::Component& owner);

// Plays each emitter still alive.
void Play(const std::vector<engine::Ptr<engine::ParticleSystem>>& emitters);

} // namespace Emitters
