#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// A scene object that marks where a hit lands. Its emitters are every particle system of the
// object and its children.
class BaseHitEffect : public engine::Component {
public:
    virtual void Emit(const engine::Vector3& pos) = 0;

    std::vector<engine::Ptr<engine::ParticleSystem>> emmiters;
    // Impacts shown so far.
    int EmitCount = 0;

protected:
    void CollectEmitters();
    void PlayEmitters();
};
