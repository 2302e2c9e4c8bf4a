#pragma once

#include "game/camera/CameraEffect.h"
#include "game/camera/Spring.h"

namespace Game::Character::Effects {

// The dip of a hard landing: a spring pushed for ForceFrames steps, capped by the impact speed.
class Fall : public CameraEffect {
public:
    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;

    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    float Force = 0.0f;
    int ForceFrames = 0;
    // Set by the caller before Play: 10 m/s or more dips by up to 2 m.
    float ImpactVelocity = 0.0f;
    // The dip's cap, from ImpactVelocity.
    float DistanceMax = 0.0f;

private:
    Utils::Spring spring;
    float frameCounter = 0.0f;
};

} // namespace Game::Character::Effects
