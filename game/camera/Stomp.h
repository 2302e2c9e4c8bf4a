#pragma once

#include "game/camera/CameraEffect.h"
#include "game/camera/Spring.h"

namespace Game::Character::Effects {

// A spring push of the camera upward.
class Stomp : public CameraEffect {
public:
    void Init() override;
    void OnPlay() override;
    void OnUpdate() override;

    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;

private:
    Utils::Spring spring;
};

} // namespace Game::Character::Effects
