#pragma once

#include "engine/math/Vector3.h"
#include "game/camera/CameraEffect.h"

namespace Game::Character::Effects {

// A head shake: the camera held in place and turned left and right.
class No : public CameraEffect {
public:
    void OnPlay() override;
    void OnUpdate() override;

    float Angle = 1.0f;
    float Speed = 10.0f;

private:
    float diff = 0.0f;
    float size = 0.0f;
    engine::Vector3 origPos;
    engine::Vector3 currPos;
};

} // namespace Game::Character::Effects
