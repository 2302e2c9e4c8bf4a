#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// A bullet's trace: the particle systems among its children, played along the shot. The one
// created last is the scene's trace for shots without a trace template of their own.
class TraceSFX : public engine::Component {
public:
    [[nodiscard]] static TraceSFX* Instance() { return instance.get(); }

    void Awake() override;

    // Moves the effect to pos, turns it along direction and plays every emitter.
    void Emit(const engine::Vector3& pos, const engine::Vector3& direction);

    std::vector<engine::Ptr<engine::ParticleSystem>> emmiters;

private:
    static inline engine::Ptr<TraceSFX> instance;
};
