#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

// The demo's hit effects: each moves to the hit point and plays its particle systems.
class ParticleEmitter : public engine::Component {
public:
    void Awake() override;
    virtual void Emit(const engine::Vector3& pos);

protected:
    std::vector<engine::Ptr<engine::ParticleSystem>> emmiters;
};

// Blood: a random pooled template at the point when it has templates, else its own systems.
class BloodSFX : public ParticleEmitter {
public:
    static constexpr float DestructPrefabTime = 5.0f;

    [[nodiscard]] static BloodSFX* Instance();
    void Awake() override;
    void Emit(const engine::Vector3& pos) override;

    std::vector<engine::Ptr<engine::GameObject>> BloodSFXPrefabs;

private:
    static engine::Ptr<BloodSFX> instance;
};

class SparksSFX : public ParticleEmitter {
public:
    [[nodiscard]] static SparksSFX* Instance();
    void Awake() override;

private:
    static engine::Ptr<SparksSFX> instance;
};

class WaterSpraySFX : public ParticleEmitter {
public:
    [[nodiscard]] static WaterSpraySFX* Instance();
    void Awake() override;

private:
    static engine::Ptr<WaterSpraySFX> instance;
};
