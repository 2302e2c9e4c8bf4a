#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// A muzzle burst: the particle systems among its children, played where a shot leaves.
class GunSFX : public engine::Component {
public:
    void Awake() override;

    // Moves the effect to pos, turns it along direction and plays every emitter.
    void Emit(const engine::Vector3& pos, const engine::Vector3& direction);

    std::vector<engine::Ptr<engine::ParticleSystem>> emmiters;
};
