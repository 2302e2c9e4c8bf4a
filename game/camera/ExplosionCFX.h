#pragma once

#include "engine/math/Vector3.h"
#include "game/camera/CameraEffect.h"
#include "game/camera/Spring.h"

namespace Game::Character::Effects {

// A push away from an explosion's position on a spring, with a noise shake.
class ExplosionCFX : public CameraEffect {
public:
    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;

    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    // Set by the caller before Play.
    engine::Vector3 position;
    float Size = 1.0f;
    float Speed = 10.0f;

private:
    float size = 0.0f;
    Utils::Spring posSpring;
    engine::Vector3 v0;
    engine::Vector3 diff;
};

} // namespace Game::Character::Effects
