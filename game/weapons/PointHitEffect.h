#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

// A scene singleton impact effect (T is the effect's own type): each Emit bursts its particles,
// when it has them, at the hit point.
template <class T> class PointHitEffect : public engine::Component {
public:
    // The stored effect; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static T* Instance() {
        if (!instance) {
            instance = engine::FindObjectOfType<T>();
        }
        return instance.get();
    }

    void Awake() override { instance = static_cast<T*>(this); }

    void Emit(const engine::Vector3& pos) {
        ++EmitCount;
        if (engine::ParticleSystem* particles = Particles.get()) {
            particles->transform()->SetPosition(pos);
            particles->Emit(ParticlesPerHit);
        }
    }

    engine::Ptr<engine::ParticleSystem> Particles;
    int ParticlesPerHit = 10;
    // Impacts shown so far.
    int EmitCount = 0;

private:
    static inline engine::Ptr<T> instance;
};
