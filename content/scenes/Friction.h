#pragma once

#include "engine/physics/PhysicMaterial.h"

#include <memory>

namespace content::scenes {

// A material with the same static and dynamic friction, combined with the other surface's
// by `combine`.
std::shared_ptr<engine::PhysicMaterial> Friction(const char* name, float friction,
                                                 engine::PhysicMaterialCombine combine);

} // namespace content::scenes
