#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/BaseFX.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class SphereCollider;
} // namespace engine

// An effect whose particle systems scale with a radius: the sample collider's, else one
// growing by GrowPerSecond while it lies within MinRadius..MaxRadius. It runs from its start.
class AreaVFX : public BaseFX {
public:
    static constexpr int ParticleSystemsCapacity = 10;

    void Start() override;
    void FixedUpdate() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    // Each listed system's scale is ScaleMultiplier × radius, 1 on an axis the multiplier
    // leaves at 0.
    void SetAreaRadius(float radius);
    void AutoChangeSize();
    void StopParticleSystems();
    void StopAndClearParticleSystems();

    bool DebugLog_AreaVFX = false;
    std::vector<engine::Ptr<engine::GameObject>> GameObjects;
    engine::Vector3 ScaleMultiplier{1.0f, 1.0f, 1.0f};
    engine::Ptr<engine::SphereCollider> SampleCollider;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;
    std::vector<engine::Ptr<engine::ParticleSystem>> particleSystems;
    float defaultRadius = 0.0f;
    float currRadius = 0.0f;
};
