#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
} // namespace engine

// The scene's explosion look and sound: a pooled effect of the blast's own template for a
// few seconds, or, without one, this object's own emitters at the blast point.
class ExplosionSFX : public engine::Component {
public:
    [[nodiscard]] static ExplosionSFX* Instance();

    void Awake() override;
    void OnDestroy() override;

    void Emit(const engine::Vector3& pos, engine::GameObject* prefab);
    // A null sound plays the scene's explosion sound.
    void Emit(const engine::Vector3& pos, engine::GameObject* prefab,
              const std::shared_ptr<engine::AudioClip>& customSound, float customVolume);

    float PrefabDestructTime = 3.0f;
    std::vector<engine::Ptr<engine::ParticleSystem>> emmiters;
    engine::Ptr<engine::GameObject> ExplosionPrefab;

private:
    void EmitExplosionPrefab(const engine::Vector3& pos);

    static engine::Ptr<ExplosionSFX> instance;
};
